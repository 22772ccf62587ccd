/*
 * Contract of the store that holds proxies by name. Registration takes no separate name, because
 * the key comes from the proxy itself.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/IProxy.h"

namespace zentik::framework {

class IModel {
  public:
    virtual ~IModel() = default;
    virtual void RegisterProxy(std::shared_ptr<IProxy> proxy) = 0;
    virtual std::shared_ptr<IProxy> RetrieveProxy(const std::string& proxyName) = 0;
    virtual std::shared_ptr<IProxy> RemoveProxy(const std::string& proxyName) = 0;
    virtual bool HasProxy(const std::string& proxyName) = 0;
};

}  // namespace zentik::framework
