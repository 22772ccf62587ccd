#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The size of a PNG image, from its signature and IHDR chunk.
struct PngInfo {
    int width = 0;
    int height = 0;

    /// False with a reason in `error` when the bytes do not start like a PNG with a valid IHDR.
    static bool Parse(std::string_view bytes, PngInfo& out, std::string& error);
};

}  // namespace engine
