/*
 * Copies the current framebuffer into memory and saves it as a PNG. ReadFramebuffer fetches the
 * pixels and reverses the row order; WriteFramebufferPng moves them into an SDL surface, which
 * SDL_image encodes. Both need a current GL context and sizes that are not negative.
 */
#include "platform/desktop/ScreenshotWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "platform/desktop/GlApi.h"

namespace platform {

std::vector<uint8_t> ReadFramebuffer(int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    // Makes GL write rows without padding, matching the rowBytes steps used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows run bottom-up; pictures run top-down.
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // With height 3, row 0 is taken from row 2, row 1 from row 1 and row 2 from row 0.
        std::memcpy(topDown.data() + static_cast<size_t>(y) * rowBytes,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
    return topDown;
}

bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels = ReadFramebuffer(width, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        engine::Log::Error("cannot write the screenshot " + file.string() + ": " + SDL_GetError());
        return false;
    }
    // Alpha is forced opaque so the file shows what the window showed.
    auto* dst = static_cast<unsigned char*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        // The surface's rows may be farther apart than rowBytes, so each is addressed through the
        // pitch and copied by itself.
        unsigned char* row = dst + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch);
        std::memcpy(row, pixels.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
        for (int x = 0; x < width; ++x) {
            // Alpha is the fourth byte of a pixel: for x = 2 that is byte 11 of the row.
            row[x * 4 + 3] = 255;
        }
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        // With an error code the call does not throw. The code is not looked at, because a missing
        // folder makes the save below fail, and that is logged.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) {
        engine::Log::Error("cannot write the screenshot " + file.string() + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
