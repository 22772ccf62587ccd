#pragma once

#include <optional>

#include "framework/INotification.h"

namespace zentik::framework {

/// The notification of a send that gives only a name. Its body, type and parameter start null
/// and are made only when a handler sets one, so such a send builds and tears down nothing else.
class BareNotification : public INotification {
  public:
    explicit BareNotification(const std::string& name) : name_(name) {}

    std::string ToString() const override;
    const std::string& name() const override { return name_; }
    const Body& body() const override;
    void SetBody(Body body) override { Written().body = std::move(body); }
    const std::optional<std::string>& type() const override;
    void SetType(std::optional<std::string> type) override { Written().type = std::move(type); }
    const std::optional<ObjectArray>& param() const override;
    void SetParam(std::optional<ObjectArray> param) override { Written().param = std::move(param); }

  private:
    struct Fields {
        Body body;
        std::optional<std::string> type;
        std::optional<ObjectArray> param;
    };
    Fields& Written();

    const std::string& name_;
    std::optional<Fields> fields_;
};

}  // namespace zentik::framework
