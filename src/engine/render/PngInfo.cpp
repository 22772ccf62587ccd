/*
 * Takes a PNG's pixel size from fixed offsets at the start of its bytes, so a caller needs to pass
 * only the head of the file.
 */
#include "engine/render/PngInfo.h"

#include <cstdint>

namespace engine {

namespace {
// Going through unsigned char keeps bytes of 0x80 and above from sign-extending over the higher
// bits. The caller must make sure that at + 3 is inside b.
uint32_t BigEndian32(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
}  // namespace

// Sets error only on failure, and out only on success.
bool PngInfo::Parse(std::string_view bytes, PngInfo& out, std::string& error) {
    if (bytes.size() < 8 || bytes.substr(0, 8) != kSignature) {
        error = "not a PNG file (bad signature)";
        return false;
    }
    // The first chunk must be IHDR: length 13, then width and height.
    if (bytes.size() < 8 + 8 + 13 || BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        error = "PNG without a valid IHDR chunk";
        return false;
    }
    uint32_t w = BigEndian32(bytes, 16);
    uint32_t h = BigEndian32(bytes, 20);
    // The upper bound keeps the casts to int below in range.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        error = "PNG with an invalid size " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

}  // namespace engine
