#pragma once

#include <memory>
#include <string>

#include "framework/ICommand.h"
#include "framework/IMediator.h"
#include "framework/INotifier.h"
#include "framework/IProxy.h"
#include "framework/NotificationName.h"

namespace zentik::framework {

/// The one entry of the bus; forwards to the model, the controller and the view.
class IFacade : public virtual INotifier {
  public:
    virtual void RegisterProxy(std::shared_ptr<IProxy> proxy) = 0;
    virtual std::shared_ptr<IProxy> RetrieveProxy(const std::string& proxyName) = 0;
    virtual std::shared_ptr<IProxy> RemoveProxy(const std::string& proxyName) = 0;
    virtual bool HasProxy(const std::string& proxyName) = 0;
    virtual void RegisterCommand(const std::string& notificationName, CommandFactory commandFunc) = 0;
    virtual void RemoveCommand(const std::string& notificationName) = 0;
    virtual bool HasCommand(const std::string& notificationName) = 0;
    virtual void RegisterMediator(std::shared_ptr<IMediator> mediator) = 0;
    virtual std::shared_ptr<IMediator> RetrieveMediator(const std::string& mediatorName) = 0;
    virtual std::shared_ptr<IMediator> RemoveMediator(const std::string& mediatorName) = 0;
    virtual bool HasMediator(const std::string& mediatorName) = 0;
    virtual void NotifyObservers(INotification& notification) = 0;
    // Declared again so a send through the facade does not go through the virtual base.
    void SendNotification(const std::string& notificationName) override = 0;
    void SendNotification(const std::string& notificationName, Body body,
                          std::optional<std::string> type = std::nullopt) override = 0;
    /// Sends under a name that keeps where the bus files it; the same as a send of its text.
    virtual void SendNotification(const NotificationName& notificationName) = 0;
    virtual void SendNotification(const NotificationName& notificationName, Body body,
                                  std::optional<std::string> type = std::nullopt) = 0;
};

}  // namespace zentik::framework
