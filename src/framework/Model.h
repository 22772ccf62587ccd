#pragma once

#include <functional>

#include "framework/ConcurrentMap.h"
#include "framework/IModel.h"

namespace zentik::framework {

/// Holds the data proxies by name.
class Model : public IModel {
  public:
    static constexpr const char* Singleton_MSG = "Model Singleton already constructed!";

    /// Fails with Singleton_MSG when a Model exists already.
    Model();
    static IModel& getInstance(const std::function<IModel*()>& modelFunc);

    void RegisterProxy(std::shared_ptr<IProxy> proxy) override;
    std::shared_ptr<IProxy> RetrieveProxy(const std::string& proxyName) override;
    std::shared_ptr<IProxy> RemoveProxy(const std::string& proxyName) override;
    bool HasProxy(const std::string& proxyName) override;

    static IModel* Instance() { return instance; }

  protected:
    virtual void InitializeModel() {}

  private:
    ConcurrentMap<std::shared_ptr<IProxy>> proxyMap;

    static inline IModel* instance = nullptr;
};

}  // namespace zentik::framework
