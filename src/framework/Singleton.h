#pragma once

#include <memory>

#include "framework/Facade.h"
#include "framework/ISingleton.h"
#include "framework/Mediator.h"

namespace zentik::framework {

/// A plain singleton created on first use and registered with the bus under its SingletonName().
/// T derives from Singleton<T> and has a parameterless constructor (a private one needs
/// `friend class Singleton<T>;`). A singleton is never unregistered or destroyed.
template <class T>
class Singleton : public Mediator, public ISingleton {
  public:
    static T& getInstance() {
        if (_instance) {
            return *_instance;
        }
        // Stored before it is named, registered and initialised: a getInstance call made during
        // those steps gets the same, not yet initialised object.
        _instance = std::shared_ptr<T>(new T());
        T& instance = *_instance;
        instance.SetMediatorName(instance.SingletonName());
        Facade::getInstance().RegisterMediator(_instance);
        instance.OnSingletonInit();
        return instance;
    }
    static T& Instance() { return getInstance(); }

    void OnSingletonInit() override = 0;
    std::string SingletonName() override = 0;

  protected:
    Singleton() = default;

  private:
    static inline std::shared_ptr<T> _instance;
};

}  // namespace zentik::framework
