/*
 * Pairs the callback that receives a notification with the context that registered it; the context
 * is what lets an observer be found again for removal.
 */
#pragma once

#include <functional>

#include "framework/INotification.h"
#include "framework/NotifyContext.h"

namespace zentik::framework {

/// The callback an observer is notified through.
using NotifyMethod = std::function<void(INotification&)>;

class IObserver {
  public:
    virtual ~IObserver() = default;
    virtual void SetNotifyMethod(NotifyMethod notifyMethod) = 0;
    virtual void SetNotifyContext(NotifyContext notifyContext) = 0;
    virtual void NotifyObserver(INotification& notification) = 0;
    // Two default-made contexts are equal as well, since both hold a null address.
    virtual bool CompareNotifyContext(NotifyContext obj) const = 0;
};

}  // namespace zentik::framework
