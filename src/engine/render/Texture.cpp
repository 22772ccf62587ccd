/*
 * Makes a texture from the first bytes of a PNG file without decoding pixels. LoadPng reads the
 * head and passes it to FromHead, which takes the size from it; failures are logged and give null.
 */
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
    char head[kHeadBytes];
    auto got = opened->ReadAt(head, sizeof head, 0);
    if (!got) {
        Log::Error("cannot read texture " + opened->file());
        return nullptr;
    }
    // A file under 64 bytes gives a shorter view, leaving the parser to judge it.
    return FromHead(opened->file(), std::string_view(head, *got));
}

std::shared_ptr<Texture> Texture::FromHead(const std::string& file, std::string_view head) {
    PngInfo info;
    std::string error;
    if (!PngInfo::Parse(head, info, error)) {
        Log::Error(file + ": " + error);
        return nullptr;
    }
    return std::make_shared<Texture>(file, info.width, info.height);
}

}  // namespace engine
