/*
 * Declares the singleton that holds the adapters and an initialised flag, and takes the same
 * lifecycle calls as they do.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/ILifeCycle.h"
#include "framework/SDKBase.h"
#include "framework/Singleton.h"

namespace zentik::sdk {

/// Fans the app lifecycle out to the service adapters, in list order.
class SDKManager : public framework::Singleton<SDKManager>, public ILifeCycle {
  public:
    void OnSingletonInit() override;
    std::string SingletonName() override { return "SDKManager"; }
    void OnInit() override;
    void OnPause() override;
    void OnResume() override;
    void OnDestroy() override;
    void OnUpdate() override;

    bool isInitialized() const { return m_isInitialized; }

  private:
    // Singleton::getInstance runs new T() itself, so it needs access to the private constructor.
    friend class framework::Singleton<SDKManager>;
    SDKManager() = default;

    // Shared ownership keeps a listed adapter alive even after the bus drops it.
    std::vector<std::shared_ptr<SDKBase>> m_SDKList;
    bool m_isInitialized = false;
};

}  // namespace zentik::sdk
