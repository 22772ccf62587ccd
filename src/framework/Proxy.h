/*
 * Combines a name set once at construction with a replaceable data value, and gives subclasses
 * empty register and remove hooks to override.
 */
#pragma once

#include <optional>

#include "framework/IProxy.h"
#include "framework/Notifier.h"

namespace zentik::framework {

class Proxy : public Notifier, public IProxy {
  public:
    static constexpr const char* NAME = "Proxy";

    /// A null name becomes NAME; null data leaves the data unset.
    explicit Proxy(std::optional<std::string> proxyName = std::nullopt, Body data = {});

    const std::string& proxyName() const override { return proxyName_; }
    // The reference is to the member itself, so a later SetData changes what a caller holding it
    // sees.
    const Body& data() const override { return data_; }
    void SetData(Body data) override { data_ = std::move(data); }
    void OnRegister() override {}
    void OnRemove() override {}

    using Notifier::SendNotification;

  private:
    std::string proxyName_;
    Body data_;
};

}  // namespace zentik::framework
