#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace skinpreviews {

/// 8-bit RGBA pixels with straight (not premultiplied) alpha, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {}

    uint8_t* at(int x, int y) {
        return pixels.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
    const uint8_t* at(int x, int y) const {
        return pixels.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }

    /// False, with an error naming the file, when it cannot be written.
    bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace skinpreviews
