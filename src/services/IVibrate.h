/*
 * Interface for vibrating with a given type and for reading or changing the enabled state.
 */
#pragma once

#include "services/VibrateType.h"

namespace zentik {

class IVibrate {
  public:
    virtual ~IVibrate() = default;
    virtual void Vibrate(VibrateType typ) = 0;
    virtual bool IsVibrateEnabled() = 0;
    virtual void SetVibrateEnabled(bool isEnabled) = 0;
};

}  // namespace zentik
