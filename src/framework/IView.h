/*
 * Contract for the delivering side of the bus. Observers are kept per notification name and
 * mediators by their own name; a notification passed to NotifyObservers is meant for the observers
 * of its name.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/IMediator.h"
#include "framework/IObserver.h"

namespace zentik::framework {

class IView {
  public:
    virtual ~IView() = default;
    virtual void RegisterObserver(const std::string& notificationName,
                                  std::shared_ptr<IObserver> observer) = 0;
    // Name and context together pick the observer: one context may observe several names, and one
    // name may have several observers.
    virtual void RemoveObserver(const std::string& notificationName, NotifyContext notifyContext) = 0;
    virtual void NotifyObservers(INotification& notification) = 0;
    virtual void RegisterMediator(std::shared_ptr<IMediator> mediator) = 0;
    virtual std::shared_ptr<IMediator> RetrieveMediator(const std::string& mediatorName) = 0;
    virtual std::shared_ptr<IMediator> RemoveMediator(const std::string& mediatorName) = 0;
    virtual bool HasMediator(const std::string& mediatorName) = 0;
};

}  // namespace zentik::framework
