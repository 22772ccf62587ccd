/*
 * Contract for tying notification names to command factories and running the matching command; the
 * facade forwards the registration calls but does not expose ExecuteCommand.
 */
#pragma once

#include <string>

#include "framework/ICommand.h"

namespace zentik::framework {

class IController {
  public:
    virtual ~IController() = default;
    virtual void RegisterCommand(const std::string& notificationName, CommandFactory commandFunc) = 0;
    virtual void ExecuteCommand(INotification& notification) = 0;
    virtual void RemoveCommand(const std::string& notificationName) = 0;
    virtual bool HasCommand(const std::string& notificationName) = 0;
};

}  // namespace zentik::framework
