/*
 * Describes a send's borrowed arguments with the same text as a stored record.
 */
#include "framework/NotificationInFlight.h"

#include "framework/Notification.h"

namespace zentik::framework {

std::string NotificationInFlight::ToString() const {
    return Notification::Describe(*this);
}

}  // namespace zentik::framework
