#pragma once

namespace zentik {

/// Kinds of haptic feedback.
enum class VibrateType { NORMAL = 0, PEEK = 1, POP = 2, CONTINUE = 3 };

}  // namespace zentik
