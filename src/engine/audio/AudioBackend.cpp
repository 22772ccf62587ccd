/*
 * Hands out the installed backend, or a headless one built on the first call to Current, so
 * callers need no null check.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

namespace {
AudioBackend* g_backend = nullptr;
}

AudioBackend& AudioBackend::Current() {
    static HeadlessAudioBackend headless;
    return g_backend != nullptr ? *g_backend : headless;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    g_backend = backend;
}

}  // namespace engine
