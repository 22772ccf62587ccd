/*
 * Stands in for a sound device by recording voices and the names of played clips, without making a
 * sound.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

AudioBackend::VoiceId HeadlessAudioBackend::Play(AudioClip& clip, float volume, bool loop) {
    // Incrementing first makes the first id 1, keeping 0 free to mean no voice.
    VoiceId id = ++lastId_;
    voices_[id] = Voice{clip.name(), volume, loop, true};
    played_.push_back(clip.name());
    return id;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
    }
}

int HeadlessAudioBackend::playingCount() const {
    // A voice counts until Stop erases it, even past its clip's length.
    return static_cast<int>(voices_.size());
}

}  // namespace engine
