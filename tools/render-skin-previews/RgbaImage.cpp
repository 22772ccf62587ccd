/*
 * Copies the pixels into an SDL surface and has SDL_image write that as a PNG, creating the parent
 * folder first.
 */
#include "RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace skinpreviews {

bool RgbaImage::SavePng(const std::filesystem::path& file) const {
    // On a little-endian machine this packed format lies in memory as R, G, B, A, the order of the
    // pixels array.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        engine::Log::Error("cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Rows are copied one by one because the surface's pitch may exceed width × 4.
        std::memcpy(static_cast<uint8_t*>(surface->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                    at(0, y), rowBytes);
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) {
        engine::Log::Error("cannot write " + file.string() + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace skinpreviews
