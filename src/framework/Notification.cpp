/*
 * Builds notification records and the text that describes any notification through its interface.
 */
#include "framework/Notification.h"

namespace zentik::framework {

Notification::Notification(std::string name, Body body, std::optional<std::string> type)
    : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

// Body and type stay empty: the array goes into the param alone.
Notification::Notification(std::string name, ObjectArray param)
    : name_(std::move(name)), param_(std::move(param)) {}

std::string Notification::ToString() const {
    return Describe(*this);
}

std::string Notification::Describe(const INotification& notification) {
    std::string text = "Notification Name: " + notification.name();
    text += "\nBody:" + notification.body().ToString();
    // A missing type prints as null, the same as a type whose text is "null".
    text += "\nType:" + (notification.type() ? *notification.type() : std::string("null"));
    return text;
}

}  // namespace zentik::framework
