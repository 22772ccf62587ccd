/*
 * Builds clips from WAV files, keeping only their format and length, with no samples decoded. The
 * registered loader opens the resource and passes it to LoadWav, which has WavInfo parse the
 * header, then logs the fault and returns null or constructs the clip. The overload taking a
 * filesystem path opens the file itself and joins the same route.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceFile.h"
#include "engine/data/Resources.h"

namespace engine {

// Takes what follows the last slash of the resource path, or the whole path when it has none. With
// an empty path it uses the file name without its extension.
std::string AudioClip::name() const {
    const std::string& p = path();
    if (p.empty()) {
        return std::filesystem::path(file_).stem().string();
    }
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    auto opened = ResourceFile::OpenFile(file.native());
    if (!opened) {
        Log::Error("cannot read audio clip " + file.string());
        return nullptr;
    }
    return LoadWav(*opened);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const ResourceFile& file) {
    WavInfo info;
    std::string error;
    switch (WavInfo::ParseFile(file, info, error)) {
        case WavInfo::FileRead::Unreadable:
            Log::Error("cannot read audio clip " + file.file());
            return nullptr;
        case WavInfo::FileRead::Broken:
            Log::Error(file.file() + ": broken WAV file: " + error);
            return nullptr;
        case WavInfo::FileRead::Read:
            break;
    }
    return std::make_shared<AudioClip>(file.file(), static_cast<float>(info.lengthSeconds()), info.channels,
                                       info.sampleRate);
}

void RegisterAudioClipLoader() {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        auto file = ResourceFile::Open(path, {".wav"});
        if (!file) {
            Log::Error("audio clip not found: " + path);
            return nullptr;
        }
        return AudioClip::LoadWav(*file);
    });
}

}  // namespace engine
