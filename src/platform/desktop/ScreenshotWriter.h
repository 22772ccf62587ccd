#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

/// The current GL framebuffer as RGBA rows, top row first.
std::vector<uint8_t> ReadFramebuffer(int width, int height);

/// Writes the current GL framebuffer (the frame just drawn, before the swap) as a PNG file.
/// False with an error naming the file when it cannot be written.
bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height);

}  // namespace platform
