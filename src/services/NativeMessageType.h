#pragma once

namespace zentik {

/// Which button of a pop-up the player pressed.
enum class NativeMessageType { OK = 0, YES = 1, NO = 2, RATE = 3, REMIND = 4, DECLINED = 5 };

}  // namespace zentik
