#pragma once

#include <optional>
#include <string>

#include "framework/Body.h"

namespace zentik::framework {

/// A named message with an optional body, type and parameter array.
class INotification {
  public:
    virtual ~INotification() = default;

    virtual const std::string& name() const = 0;
    virtual const Body& body() const = 0;
    virtual void SetBody(Body body) = 0;
    virtual const std::optional<std::string>& type() const = 0;
    virtual void SetType(std::optional<std::string> type) = 0;
    virtual const std::optional<ObjectArray>& param() const = 0;
    virtual void SetParam(std::optional<ObjectArray> param) = 0;
    virtual std::string ToString() const = 0;
};

}  // namespace zentik::framework
