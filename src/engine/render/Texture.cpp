/*
 * Creates textures from PNG files by reading just the header, leaving the pixels on disk.
 */
#include "engine/render/Texture.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/PngInfo.h"

namespace engine {

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("cannot read texture " + file.string());
        return nullptr;
    }
    // PngInfo::Parse looks at no more than the first 29 bytes, so 64 are enough.
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cuts the buffer to what was really read, so that a short file fails the length checks
    // instead of being parsed with zero padding.
    head.resize(static_cast<size_t>(in.gcount()));
    PngInfo info;
    std::string error;
    if (!PngInfo::Parse(head, info, error)) {
        Log::Error(file.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<Texture>(file, info.width, info.height);
}

}  // namespace engine
