#pragma once

#include <functional>

#include "framework/ConcurrentMap.h"
#include "framework/IController.h"
#include "framework/IView.h"

namespace zentik::framework {

/// Holds one command factory per notification name and runs a fresh command per notification.
class Controller : public IController {
  public:
    static constexpr const char* Singleton_MSG = "Controller Singleton already constructed!";

    /// Fails with Singleton_MSG when a Controller exists already. Made through Create, which runs the
    /// hook.
    Controller();
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    void Initialize() { InitializeController(); }
    /// Calls the factory only while no Controller exists; the one it makes lives to the end of the process.
    static IController& getInstance(const std::function<std::unique_ptr<IController>()>& controllerFunc);

    void ExecuteCommand(INotification& notification) override;
    void RegisterCommand(const std::string& notificationName, CommandFactory commandFunc) override;
    void RemoveCommand(const std::string& notificationName) override;
    bool HasCommand(const std::string& notificationName) override;

    IView* GetView() const { return view; }
    static IController* Instance() { return instance; }

  protected:
    /// Creates the View: the Controller is the one that brings it into being.
    virtual void InitializeController();

    IView* view = nullptr;

  private:
    ConcurrentMap<CommandFactory> commandMap;

    static inline IController* instance = nullptr;
    static inline std::unique_ptr<IController> owned;
};

}  // namespace zentik::framework
