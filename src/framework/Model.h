#pragma once

#include <functional>

#include "framework/ConcurrentMap.h"
#include "framework/IModel.h"

namespace zentik::framework {

/// Holds the data proxies by name.
class Model : public IModel {
  public:
    static constexpr const char* Singleton_MSG = "Model Singleton already constructed!";

    /// Fails with Singleton_MSG when a Model exists already. Made through Create, which runs the hook.
    Model();
    ~Model() override;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    void Initialize() { InitializeModel(); }
    /// Calls the factory only while no Model exists; the Model it makes lives to the end of the process.
    static IModel& getInstance(const std::function<std::unique_ptr<IModel>()>& modelFunc);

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
    static inline std::unique_ptr<IModel> owned;
};

}  // namespace zentik::framework
