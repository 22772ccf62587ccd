#pragma once

namespace zentik::framework {

/// Registers the framework's scene components with the type registry.
void RegisterFrameworkTypes();

}  // namespace zentik::framework
