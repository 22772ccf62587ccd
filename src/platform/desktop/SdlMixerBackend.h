#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

/// Sound through SDL_mixer: WAV clips decoded once, one mixer channel per playing voice.
/// Timing stays with the engine's audio sources; this only makes the sound.
class SdlMixerBackend : public engine::AudioBackend {
  public:
    SdlMixerBackend() = default;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;
    ~SdlMixerBackend() override;

    /// False (with the reason) when there is no sound device; the caller then stays silent.
    bool Open(std::string& reason);

    VoiceId Play(engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;

  private:
    Mix_Chunk* ChunkFor(engine::AudioClip& clip);
    /// The channel still playing this voice, or -1.
    int ChannelOf(VoiceId voice) const;

    bool open_ = false;
    bool audioStarted_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<VoiceId> channelVoices_;
    VoiceId lastVoice_ = 0;
};

}  // namespace platform
