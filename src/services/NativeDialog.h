#pragma once

#include <string>

#include "services/NativeCallback.h"

namespace zentik {

/// Shows a ScenePopupDialog; the callback hears which button closed it.
class NativeDialog {
  public:
    NativeDialog(const std::string& title, const std::string& message, const std::string& yes,
                 const std::string& no, NativeCallback callback);
};

}  // namespace zentik
