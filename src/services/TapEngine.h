#pragma once

#include "services/TapEngineImpactType.h"
#include "services/TapEngineNotificationType.h"

namespace zentik {

/// Fine-grained haptics of devices that offer a tap engine. None of our platforms does, so these do
/// nothing and IsSupport is false; plain vibration goes through ZentikUtil.Vibrate.
class TapEngine {
  public:
    static void Notification(TapEngineNotificationType /*typ*/) {}
    static void Selection() {}
    static void Impact(TapEngineImpactType /*style*/) {}
    static bool IsSupport() { return false; }
};

}  // namespace zentik
