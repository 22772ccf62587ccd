#pragma once

#include <string>

#include "services/NativeCallback.h"

namespace zentik {

/// Shows a ScenePopupRateUS; the callback hears which button closed it.
class NativeRateUs {
  public:
    NativeRateUs(const std::string& title, const std::string& message, const std::string& rate,
                 const std::string& remind, const std::string& declined, NativeCallback callback);
};

}  // namespace zentik
