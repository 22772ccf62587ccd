#pragma once

namespace engine {

/// Registers the engine's component types and resource loaders.
void RegisterEngineTypes();

}  // namespace engine
