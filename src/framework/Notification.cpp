/*
 * Builds a notification from either a body and type or a parameter array, and renders it as text.
 */
#include "framework/Notification.h"

namespace zentik::framework {

Notification::Notification(std::string name, Body body, std::optional<std::string> type)
    : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

Notification::Notification(std::string name, ObjectArray param)
    : name_(std::move(name)), param_(std::move(param)) {}

// The param is left out. A notification named InitGame without a type starts with "Notification
// Name: InitGame" and ends with "Type:null".
std::string Notification::ToString() const {
    std::string text = "Notification Name: " + name_;
    text += "\nBody:" + body_.ToString();
    text += "\nType:" + (type_ ? *type_ : std::string("null"));
    return text;
}

}  // namespace zentik::framework
