#pragma once

/// Registers the screen manager, the UI root and every screen component.
void RegisterScreensTypes();
