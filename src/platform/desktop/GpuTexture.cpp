/*
 * Creates, fills and frees one GL texture per object. Surfaces pass through Pixels, which turns
 * them into packed RGBA rows, and end in the raw Upload, which makes the GL name on first use and
 * sets filtering and wrapping from the Use. Allocate goes the same way with blank content, and
 * UploadRegion then fills parts of it, so the storage has to exist before a region is sent. Each
 * bind goes through GlStateCache, which has to agree with what GL really has bound.
 */
#include "platform/desktop/GpuTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "platform/desktop/GlStateCache.h"

namespace platform {

// GL may hand a deleted name out again for a later texture, so the cache is told to forget it; a
// remembered id could otherwise stand for the wrong texture.
GpuTexture::~GpuTexture() {
    if (id_ != 0) {
        GlStateCache::Current().ForgetTexture(id_);
        glDeleteTextures(1, &id_);
    }
}

// A second call keeps the GL name and replaces the whole image, size included.
void GpuTexture::Upload(int width, int height, const uint8_t* rgba, Use use) {
    if (id_ == 0) {
        glGenTextures(1, &id_);
    }
    width_ = width;
    height_ = height;
    GlStateCache::Current().BindTexture(id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (use == Use::Scene) {
        // Scene textures tile (the board) and are seen at a slant: repeat and mipmaps.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        // GL's default minifying filter expects mipmaps; without this line a texture that has only
        // its base level would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

std::vector<uint8_t> GpuTexture::Pixels(SDL_Surface* surface) {
    // ABGR8888 is R, G, B, A byte order in memory on little-endian machines, as GL_RGBA wants.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba == nullptr) {
        return {};
    }
    std::vector<uint8_t> packed(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the source advances by pitch while the packed copy advances by
        // width times four.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + rowBytes, packed.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    SDL_FreeSurface(rgba);
    return packed;
}

bool GpuTexture::Upload(SDL_Surface* surface, Use use) {
    std::vector<uint8_t> packed = Pixels(surface);
    // An empty result is a failure only when the surface has an area; a surface without pixels has
    // nothing to convert.
    if (packed.empty() && surface->w * surface->h > 0) {
        return false;
    }
    Upload(surface->w, surface->h, packed.data(), use);
    return true;
}

void GpuTexture::Allocate(int width, int height) {
#ifdef __EMSCRIPTEN__
    // WebGL hands every new image out zeroed: no page of zeros to fill and send to the GPU process.
    Upload(width, height, nullptr, Use::Interface);
#else
    // Zeros, not nothing: desktop GL leaves an image made without data undefined.
    std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    Upload(width, height, clear.data(), Use::Interface);
#endif
}

// The block must lie inside the image set up earlier, or GL rejects the call and leaves the
// texture unchanged.
void GpuTexture::UploadRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    GlStateCache::Current().BindTexture(id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

std::unique_ptr<GpuTexture> GpuTexture::FromFile(const std::filesystem::path& file, Use use) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        engine::Log::Error("cannot read the picture " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    auto texture = std::make_unique<GpuTexture>();
    bool ok = texture->Upload(surface, use);
    // Freed before the result is looked at, so both outcomes release the surface.
    SDL_FreeSurface(surface);
    if (!ok) {
        engine::Log::Error("cannot convert the picture " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    return texture;
}

std::unique_ptr<GpuTexture> GpuTexture::White() {
    const uint8_t white[4] = {255, 255, 255, 255};
    auto texture = std::make_unique<GpuTexture>();
    texture->Upload(1, 1, white, Use::Interface);
    return texture;
}

void GpuTexture::Bind() const {
    GlStateCache::Current().BindTexture(id_);
}

}  // namespace platform
