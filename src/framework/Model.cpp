/*
 * Keeps proxies under their own names and calls their hooks as they come and go. The single
 * instance is either constructed directly or made by the first getInstance call.
 */
#include "framework/Model.h"

#include <stdexcept>

namespace zentik::framework {

Model::Model() {
    if (instance != nullptr) {
        throw std::logic_error(Singleton_MSG);
    }
    instance = this;
}

Model::~Model() {
    if (instance == this) {
        instance = nullptr;
    }
}

IModel& Model::getInstance(const std::function<std::unique_ptr<IModel>()>& modelFunc) {
    if (instance == nullptr) {
        owned = modelFunc();
        // A Model has already set this in its constructor; the line matters when the factory
        // returns another kind of IModel.
        instance = owned.get();
    }
    return *instance;
}

void Model::RegisterProxy(std::shared_ptr<IProxy> proxy) {
    if (!proxy) {
        throw std::invalid_argument("RegisterProxy: the proxy is null");
    }
    proxyMap.Store(proxy->proxyName(), proxy);
    // Runs after the store, so the hook can already retrieve its own proxy by name.
    proxy->OnRegister();
}

std::shared_ptr<IProxy> Model::RetrieveProxy(const std::string& proxyName) {
    return proxyMap.Find(proxyName);
}

std::shared_ptr<IProxy> Model::RemoveProxy(const std::string& proxyName) {
    std::shared_ptr<IProxy> proxy = proxyMap.Remove(proxyName);
    // An unknown name gives null: no hook runs and the caller gets the null back.
    if (proxy) {
        proxy->OnRemove();
    }
    return proxy;
}

bool Model::HasProxy(const std::string& proxyName) {
    return proxyMap.Contains(proxyName);
}

}  // namespace zentik::framework
