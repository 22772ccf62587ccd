/*
 * Holds the sources that are playing and moves their clocks on, dropping stopped or destroyed ones
 * at the start of the next step.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::Step(Scene& /*scene*/, float /*dt*/) {
    float dt = Time::unscaledDeltaTime();
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r || !r->isPlaying(); });
    for (auto& ref : sources_) {
        if (AudioSource* s = ref.get()) {
            s->Advance(dt);
        }
    }
}

void AudioSystem::Add(AudioSource& source) {
    // A restarted source may still be listed; a second entry would advance its clock twice per
    // frame.
    for (auto& r : sources_) {
        if (r.get() == &source) {
            return;
        }
    }
    sources_.emplace_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase_if(sources_, [&source](const Ref<AudioSource>& r) { return r.get() == &source; });
}

}  // namespace engine
