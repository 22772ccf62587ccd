#pragma once

#include <functional>

#include "services/NativeMessageType.h"

namespace zentik {

/// Told which button closed a pop-up; may be empty, then the buttons only close it.
using NativeCallback = std::function<void(NativeMessageType)>;

}  // namespace zentik
