#pragma once

#include <string>
#include <vector>

#include "framework/INotification.h"
#include "framework/INotifier.h"

namespace zentik::framework {

/// A participant of the bus: receives the notifications its interest list names.
class IMediator : public virtual INotifier {
  public:
    virtual const std::string& mediatorName() const = 0;
    virtual const Body& viewComponent() const = 0;
    virtual void SetViewComponent(Body viewComponent) = 0;
    virtual std::vector<std::string> ListNotificationInterests() = 0;
    virtual void HandleNotification(INotification& notification) = 0;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;
};

}  // namespace zentik::framework
