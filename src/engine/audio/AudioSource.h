#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

/// Plays one clip at a time through the audio backend. Its clock runs on unscaled time while
/// the listener is not paused; a clip that does not loop stops after its length. Disabling or
/// deactivating the source stops it.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    float volume() const { return volume_; }
    /// 0..1, applied at once to the sound in progress.
    void SetVolume(float volume);

    /// Plays the clip from its beginning (restarting it if it plays).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip (wraps when looping).
    float time() const { return time_; }

    /// Advances the clock; the audio system calls it every frame.
    void Advance(float unscaledDt);

  private:
    float volume_ = 1;
    bool playing_ = false;
    float time_ = 0;
    AudioBackend::VoiceId voice_ = 0;
};

}  // namespace engine
