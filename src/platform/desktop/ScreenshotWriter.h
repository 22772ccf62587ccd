#pragma once

#include <filesystem>

namespace platform {

/// Writes the current GL framebuffer (the frame just drawn, before the swap) as a PNG file.
/// False with an error naming the file when it cannot be written.
bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height);

}  // namespace platform
