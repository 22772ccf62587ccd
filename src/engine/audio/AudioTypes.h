#pragma once

namespace engine {

/// Registers AudioSource and the AudioClip loader.
void RegisterAudioTypes();

}  // namespace engine
