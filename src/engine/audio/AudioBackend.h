#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

/// What the engine asks of the sound device. Audio sources keep their own time (so a clip ends
/// after its length on every platform); the backend only makes the sound. Voice ids are
/// never 0 and never reused.
class AudioBackend {
  public:
    using VoiceId = uint64_t;

    virtual ~AudioBackend() = default;

    /// Starts the clip from its beginning; 0 when it cannot be played.
    virtual VoiceId Play(AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Pauses or resumes all output at once.
    virtual void SetPaused(bool paused) = 0;

    /// The backend in use; a headless one until a platform sets another.
    static AudioBackend& Current();
    /// Installs a backend (not owned); null returns to the built-in headless one.
    static void SetCurrent(AudioBackend* backend);
};

}  // namespace engine
