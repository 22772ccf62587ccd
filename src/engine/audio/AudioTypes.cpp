/*
 * Joins the audio registrations, the component by name and the clip loader by type.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry::Register<AudioSource>("AudioSource");
    RegisterAudioClipLoader();
}

}  // namespace engine
