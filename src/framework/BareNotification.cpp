/*
 * Reads the optional fields of a name-only notification through shared null constants and creates
 * their storage on the first write.
 */
#include "framework/BareNotification.h"

#include "framework/Notification.h"

namespace zentik::framework {

namespace {

// The getters return these by reference while fields_ is empty, so they need static lifetime.
const Body kNoBody;
const std::optional<std::string> kNoType;
const std::optional<ObjectArray> kNoParam;

}  // namespace

std::string BareNotification::ToString() const {
    return Notification::Describe(*this);
}

const Body& BareNotification::body() const {
    return fields_ ? fields_->body : kNoBody;
}

const std::optional<std::string>& BareNotification::type() const {
    return fields_ ? fields_->type : kNoType;
}

const std::optional<ObjectArray>& BareNotification::param() const {
    return fields_ ? fields_->param : kNoParam;
}

// Setting one field creates all three, the others still null.
BareNotification::Fields& BareNotification::Written() {
    if (!fields_) {
        fields_.emplace();
    }
    return *fields_;
}

}  // namespace zentik::framework
