#pragma once

#include <optional>
#include <string>

#include "framework/Body.h"

namespace zentik::framework {

/// Anything that can send notifications through the bus.
class INotifier {
  public:
    virtual ~INotifier() = default;
    /// A send with only a name: its body, type and parameter are null.
    virtual void SendNotification(const std::string& notificationName) = 0;
    virtual void SendNotification(const std::string& notificationName, Body body,
                                  std::optional<std::string> type = std::nullopt) = 0;
};

}  // namespace zentik::framework
