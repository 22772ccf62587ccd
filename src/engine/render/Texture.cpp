#include "engine/render/Texture.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/PngInfo.h"

namespace engine {

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    // stdio for the few header bytes: a file stream costs more to open than the read itself.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        Log::Error("cannot read texture " + file.string());
        return nullptr;
    }
    std::setvbuf(in.get(), nullptr, _IONBF, 0);
    char head[64];
    size_t got = std::fread(head, 1, sizeof head, in.get());
    PngInfo info;
    std::string error;
    if (!PngInfo::Parse(std::string_view(head, got), info, error)) {
        Log::Error(file.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<Texture>(file, info.width, info.height);
}

}  // namespace engine
