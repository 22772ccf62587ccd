#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/desktop/GlApi.h"

struct SDL_Surface;

namespace platform {

/// An RGBA texture on the GPU.
class GpuTexture {
  public:
    enum class Use { Scene, Interface };

    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture();

    /// Tightly packed RGBA rows, top row first.
    void Upload(int width, int height, const uint8_t* rgba, Use use);
    /// Any surface; converted to RGBA first.
    bool Upload(SDL_Surface* surface, Use use);
    /// A transparent interface texture to fill in parts with UploadRegion.
    void Allocate(int width, int height);
    /// Tightly packed RGBA rows, top row first, over the w × h block at (x, y) from the top left.
    void UploadRegion(int x, int y, int w, int h, const uint8_t* rgba);
    /// A surface's pixels as tightly packed RGBA rows, top row first; empty when it cannot be converted.
    static std::vector<uint8_t> Pixels(SDL_Surface* surface);
    /// A picture file (PNG, JPEG, ...) through SDL_image; null with an error naming the file.
    static std::unique_ptr<GpuTexture> FromFile(const std::filesystem::path& file, Use use);
    static std::unique_ptr<GpuTexture> White();

    /// On texture unit 0, the one every shader samples.
    void Bind() const;
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
