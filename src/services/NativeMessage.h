#pragma once

#include <string>

#include "services/NativeCallback.h"

namespace zentik {

/// Shows a ScenePopupMessage; the callback hears which button closed it.
class NativeMessage {
  public:
    NativeMessage(const std::string& title, const std::string& message, const std::string& ok,
                  NativeCallback callback);
};

}  // namespace zentik
