#pragma once

#include <memory>

#include "framework/Facade.h"
#include "framework/ISingleton.h"
#include "framework/Mediator.h"
#include "framework/Singletons.h"

namespace zentik::framework {

/// A plain singleton created on first use and registered with the bus under its SingletonName().
/// T derives from Singleton<T> and has a parameterless constructor (a private one needs
/// `friend class Singleton<T>;`). It lives until Singletons::DestroyAll, which removes it from the bus
/// and clears the instance, so the next getInstance makes a new one.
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
        Singletons::Adopt(&Singleton::Destroy);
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
    static void Destroy() {
        std::shared_ptr<T> gone = std::move(_instance);
        if (gone && Facade::getInstance().RetrieveMediator(gone->mediatorName()) == gone) {
            Facade::getInstance().RemoveMediator(gone->mediatorName());
        }
    }

    static inline std::shared_ptr<T> _instance;
};

}  // namespace zentik::framework
