#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/Asset.h"

namespace engine {

class ResourceFile;

/// An image file by resource path ("Textures/Skin0" → resources/Textures/Skin0.png). Headless
/// code knows only its file and size (from the PNG header); the desktop renderer loads the pixels.
class Texture : public Asset {
  public:
    Texture() = default;
    Texture(const std::filesystem::path& file, int width, int height)
        : file_(file.native()), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& file() const { return file_; }

    /// A slot for the renderer's uploaded copy, so each texture is uploaded once.
    std::shared_ptr<void> rendererData;

    /// Reads a PNG file's size; null, with an error naming the file, when it is no PNG.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
    static std::shared_ptr<Texture> LoadPng(const ResourceFile& file);

  private:
    // Kept as text: a path also holds a list of its parts, which nothing here reads.
    std::string file_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
