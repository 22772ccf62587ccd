#pragma once

namespace zentik {

/// Kinds of notification feedback of a tap engine.
enum class TapEngineNotificationType { SUCCESS = 0, WARNING = 1, ERROR = 2 };

}  // namespace zentik
