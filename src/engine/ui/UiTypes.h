#pragma once

namespace engine {

/// Registers the UI component types (Canvas, RectTransform, Text, Image, Button, ScrollRect).
void RegisterUiTypes();

}  // namespace engine
