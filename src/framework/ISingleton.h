/*
 * Contract for singletons: a hook for initialisation and a name for the instance.
 */
#pragma once

#include <string>

namespace zentik::framework {

class ISingleton {
  public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
    virtual std::string SingletonName() = 0;
};

}  // namespace zentik::framework
