#pragma once

namespace engine {

/// Input has no component or asset types of its own yet; kept so every engine folder registers alike.
void RegisterInputTypes();

}  // namespace engine
