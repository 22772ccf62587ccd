#pragma once

namespace zentik {

/// Registers the pop-up components, their button operations and the audio manager for templates.
void RegisterServicesTypes();

}  // namespace zentik
