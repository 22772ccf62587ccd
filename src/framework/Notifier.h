#pragma once

#include "framework/IFacade.h"
#include "framework/INotifier.h"

namespace zentik::framework {

/// Base of mediators, proxies and commands: sends through the facade.
class Notifier : public virtual INotifier {
  public:
    void SendNotification(const std::string& notificationName) override;
    void SendNotification(const std::string& notificationName, Body body,
                          std::optional<std::string> type = std::nullopt) override;
    /// Sends the array as the body, with a null type (the param stays null).
    virtual void SendNotification(const std::string& notificationName, ObjectArray param);

  protected:
    /// Fetched on every use.
    IFacade& facade() const;
};

}  // namespace zentik::framework
