#pragma once

namespace zentik {

/// Registers the pop-up components and their button operations for templates.
void RegisterServicesTypes();

}  // namespace zentik
