/*
 * Pairs a replaceable callback with a context that says whom the observer belongs to, so a holder
 * can notify it or pick it out by context.
 */
#pragma once

#include "framework/IObserver.h"

namespace zentik::framework {

class Observer : public IObserver {
  public:
    Observer(NotifyMethod notifyMethod, NotifyContext notifyContext);

    void SetNotifyMethod(NotifyMethod notifyMethod) override { notifyMethod_ = std::move(notifyMethod); }
    void SetNotifyContext(NotifyContext notifyContext) override { notifyContext_ = notifyContext; }
    void NotifyObserver(INotification& notification) override;
    // The stored context alone decides; two observers with different callbacks but equal contexts
    // both match.
    bool CompareNotifyContext(NotifyContext obj) const override { return notifyContext_ == obj; }

    const NotifyMethod& notifyMethod() const { return notifyMethod_; }
    NotifyContext notifyContext() const { return notifyContext_; }

  private:
    NotifyMethod notifyMethod_;
    NotifyContext notifyContext_;
};

}  // namespace zentik::framework
