/*
 * Keeps the flag that sources read in step with the backend's output.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioBackend.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
    paused_ = paused;
    AudioBackend::Current().SetPaused(paused);
}

}  // namespace engine
