/*
 * Passes each send on to the facade, looked up per call, so a notifier stores no facade pointer.
 */
#include "framework/Notifier.h"

#include "framework/Facade.h"

namespace zentik::framework {

void Notifier::SendNotification(const std::string& notificationName) {
    Facade::getInstance().SendNotification(notificationName);
}

void Notifier::SendNotification(const std::string& notificationName, Body body,
                                std::optional<std::string> type) {
    Facade::getInstance().SendNotification(notificationName, std::move(body), std::move(type));
}

void Notifier::SendNotification(const std::string& notificationName, ObjectArray param) {
    // Wrapping the array in a Body and passing an explicit empty type selects the send that takes
    // a body.
    Facade::getInstance().SendNotification(notificationName, Body(std::move(param)), std::nullopt);
}

IFacade& Notifier::facade() const {
    return Facade::getInstance();
}

}  // namespace zentik::framework
