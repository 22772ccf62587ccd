/*
 * Runs a backend voice and a clock of its own side by side. Play starts both and joins the scene's
 * AudioSystem, which then drives Advance. The clock alone ends a clip, so timing holds even when
 * the backend returns voice 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Fields.h"

namespace engine {

void AudioSource::Reflect(Fields& f) {
    f("clip", clip)("volume", volume_)("loop", loop)("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0) {
        AudioBackend::Current().SetVolume(voice_, volume_);
    }
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play the audio source of inactive object " + name());
        return;
    }
    // Frees the voice in progress first: its id is overwritten below, and the old sound could then
    // no longer be stopped.
    Stop();
    playing_ = true;
    time_ = 0;
    voice_ = AudioBackend::Current().Play(*clip, volume_, loop);
    sceneObject().scene().System<AudioSystem>().Add(*this);
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        AudioBackend::Current().Stop(voice_);
        voice_ = 0;
    }
    playing_ = false;
    time_ = 0;
}

void AudioSource::Advance(float unscaledDt) {
    if (!playing_ || AudioListener::pause()) {
        return;
    }
    float length = clip ? clip->length() : 0;
    time_ += unscaledDt;
    if (time_ < length) {
        return;
    }
    // A 2 s loop that reaches 2.1 s goes on from 0.1 s. Zero length would make fmod return NaN, so
    // such a clip stops instead.
    if (loop && length > 0) {
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

}  // namespace engine
