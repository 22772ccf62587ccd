/*
 * Holds a callback together with a context value and passes notifications on to the callback; an
 * empty callback makes NotifyObserver do nothing.
 */
#include "framework/Observer.h"

namespace zentik::framework {

Observer::Observer(NotifyMethod notifyMethod, NotifyContext notifyContext)
    : notifyMethod_(std::move(notifyMethod)), notifyContext_(notifyContext) {}

void Observer::NotifyObserver(INotification& notification) {
    if (notifyMethod_) {
        notifyMethod_(notification);
    }
}

}  // namespace zentik::framework
