#pragma once

namespace app {

/// Registers the demo scene's components.
void RegisterDemoTypes();

}  // namespace app
