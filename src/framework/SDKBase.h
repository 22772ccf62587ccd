#pragma once

#include <memory>
#include <utility>

#include "framework/Facade.h"
#include "framework/ILifeCycle.h"
#include "framework/Mediator.h"

namespace zentik::sdk {

/// Base of the service adapters. Every adapter is named "SDK", so only the first one made in the
/// process is registered with the bus; the registry ignores the later ones.
class SDKBase : public framework::Mediator, public ILifeCycle {
  public:
    static constexpr const char* kMediatorName = "SDK";

    /// Constructs an adapter and registers it with the facade (the bus shares its ownership).
    template <class T = SDKBase, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        std::shared_ptr<T> adapter(new T(std::forward<Args>(args)...));
        framework::Facade::getInstance().RegisterMediator(adapter);
        return adapter;
    }

    void OnInit() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnDestroy() override {}
    void OnUpdate() override {}

  protected:
    SDKBase();
};

}  // namespace zentik::sdk
