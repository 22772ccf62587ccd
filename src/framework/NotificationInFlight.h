#pragma once

#include "framework/INotification.h"

namespace zentik::framework {

/// The notification of one send. It reads and writes the sender's arguments where they are instead
/// of copying them into a record: it lives only as long as that call.
class NotificationInFlight : public INotification {
  public:
    NotificationInFlight(const std::string& name, Body& body, std::optional<std::string>& type,
                         std::optional<ObjectArray>& param)
        : name_(name), body_(body), type_(type), param_(param) {}

    std::string ToString() const override;
    const std::string& name() const override { return name_; }
    const Body& body() const override { return body_; }
    void SetBody(Body body) override { body_ = std::move(body); }
    const std::optional<std::string>& type() const override { return type_; }
    void SetType(std::optional<std::string> type) override { type_ = std::move(type); }
    const std::optional<ObjectArray>& param() const override { return param_; }
    void SetParam(std::optional<ObjectArray> param) override { param_ = std::move(param); }

  private:
    const std::string& name_;
    Body& body_;
    std::optional<std::string>& type_;
    std::optional<ObjectArray>& param_;
};

}  // namespace zentik::framework
