#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/Asset.h"

namespace engine {

class ResourceFile;

/// A sound loaded by resource path ("Audios/button" → resources/Audios/button.wav). Only its
/// format and length are read here; a real audio backend loads the samples from file().
class AudioClip : public Asset {
  public:
    AudioClip() = default;
    AudioClip(std::string file, float lengthSeconds, int channels, int sampleRate)
        : file_(std::move(file)), length_(lengthSeconds), channels_(channels), sampleRate_(sampleRate) {}

    /// Length in seconds.
    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    const std::string& file() const { return file_; }
    /// The name without folder ("button").
    std::string name() const;

    /// A slot for the backend's loaded samples, so each clip is decoded once.
    std::shared_ptr<void> backendData;

    /// Reads a WAV file's header; null, with an error naming the file and the fault, when broken.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> LoadWav(const ResourceFile& file);

  private:
    // Kept as text: a path also holds a list of its parts, which nothing here reads.
    std::string file_;
    float length_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
};

void RegisterAudioClipLoader();

}  // namespace engine
