#pragma once

namespace engine {

/// Registers Camera, MeshRenderer, ParticleSystem and the Material, Mesh, Texture and Sprite loaders.
void RegisterRenderTypes();

}  // namespace engine
