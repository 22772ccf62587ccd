#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing. It records what it was asked, so tests can see which clips sounded at which
/// volume; time is kept by the audio sources, so clips still end after their length.
class HeadlessAudioBackend : public AudioBackend {
  public:
    struct Voice {
        std::string clip;
        float volume = 1;
        bool loop = false;
        bool playing = true;
    };

    VoiceId Play(AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }

    bool paused() const { return paused_; }
    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    /// Names of the clips started, in order.
    const std::vector<std::string>& played() const { return played_; }
    int playingCount() const;

  private:
    std::map<VoiceId, Voice> voices_;
    std::vector<std::string> played_;
    VoiceId lastId_ = 0;
    bool paused_ = false;
};

}  // namespace engine
