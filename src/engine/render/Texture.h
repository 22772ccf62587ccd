#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Asset.h"

namespace engine {

/// An image file by resource path ("Textures/Skin0" → resources/Textures/Skin0.png). Headless
/// code knows only its file and size (from the PNG header); the desktop renderer loads the pixels.
class Texture : public Asset {
  public:
    Texture() = default;
    Texture(std::string file, int width, int height)
        : file_(std::move(file)), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& file() const { return file_; }

    /// A slot for the renderer's uploaded copy, so each texture is uploaded once.
    std::shared_ptr<void> rendererData;

    /// Reads a PNG file's size; null, with an error naming the file, when it is no PNG.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
    /// The same from a file's first kHeadBytes bytes (fewer for a shorter file).
    static std::shared_ptr<Texture> FromHead(const std::string& file, std::string_view head);
    static constexpr size_t kHeadBytes = 64;

  private:
    // Kept as text: a path also holds a list of its parts, which nothing here reads.
    std::string file_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
