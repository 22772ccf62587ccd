#pragma once

#include "framework/INotification.h"

namespace zentik::framework {

/// A plain record: nothing in it is validated.
class Notification : public INotification {
  public:
    Notification(std::string name, Body body = {}, std::optional<std::string> type = std::nullopt);
    // A plain ObjectArray selects this overload; one already wrapped in a Body selects the other
    // and arrives in body().
    Notification(std::string name, ObjectArray param);

    std::string ToString() const override;
    /// Name, body and type on three lines; the parameter array is left out.
    static std::string Describe(const INotification& notification);
    const std::string& name() const override { return name_; }
    const Body& body() const override { return body_; }
    void SetBody(Body body) override { body_ = std::move(body); }
    const std::optional<std::string>& type() const override { return type_; }
    void SetType(std::optional<std::string> type) override { type_ = std::move(type); }
    const std::optional<ObjectArray>& param() const override { return param_; }
    void SetParam(std::optional<ObjectArray> param) override { param_ = std::move(param); }

  private:
    std::string name_;
    Body body_;
    // Absent unless the array constructor or SetParam filled it; an empty array still counts as
    // present.
    std::optional<ObjectArray> param_;
    std::optional<std::string> type_;
};

}  // namespace zentik::framework
