#pragma once

namespace app {

/// Registers every component type and resource loader of every folder, once per process.
void RegisterAllTypes();

}  // namespace app
