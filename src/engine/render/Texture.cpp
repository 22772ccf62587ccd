#include "engine/render/Texture.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/ResourceFile.h"
#include "engine/render/PngInfo.h"

namespace engine {

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    auto opened = ResourceFile::OpenFile(file.native());
    if (!opened) {
        Log::Error("cannot read texture " + file.string());
        return nullptr;
    }
    return LoadPng(*opened);
}

// Only the header: the size is all a start needs, and the renderer reads the pixels itself.
std::shared_ptr<Texture> Texture::LoadPng(const ResourceFile& file) {
    char head[64];
    auto got = file.ReadAt(head, sizeof head, 0);
    if (!got) {
        Log::Error("cannot read texture " + file.file());
        return nullptr;
    }
    PngInfo info;
    std::string error;
    if (!PngInfo::Parse(std::string_view(head, *got), info, error)) {
        Log::Error(file.file() + ": " + error);
        return nullptr;
    }
    return std::make_shared<Texture>(file.file(), info.width, info.height);
}

}  // namespace engine
