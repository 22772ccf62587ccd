#pragma once

#include <string>
#include <vector>

#include "framework/INotification.h"

namespace zentik::framework {

/// What a scene component that receives notifications provides.
class INotificationHandler {
  public:
    virtual ~INotificationHandler() = default;
    virtual std::vector<std::string> ListNotificationInterests() = 0;
    virtual void HandleNotification(INotification& notification) = 0;
};

}  // namespace zentik::framework
