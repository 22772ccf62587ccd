#pragma once

#include <memory>

#include "framework/IController.h"
#include "framework/IFacade.h"
#include "framework/IModel.h"
#include "framework/IView.h"

namespace zentik::framework {

class View;

/// The process-wide front of the bus. Created on first use with its model, controller and view;
/// lives to the end of the process.
class Facade : public IFacade {
  public:
    static constexpr const char* Singleton_MSG = "Facade Singleton already constructed!";

    /// Fails with Singleton_MSG when a Facade exists already. Made through Create, which runs
    /// InitializeFacade once the object is whole.
    Facade();
    ~Facade() override;
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;
    void Initialize() { InitializeFacade(); }
    /// Creates the facade and its cores on first use; they live to the end of the process.
    static IFacade& getInstance();

    void RegisterCommand(const std::string& notificationName, CommandFactory commandFunc) override;
    void RemoveCommand(const std::string& notificationName) override;
    bool HasCommand(const std::string& notificationName) override;
    void RegisterProxy(std::shared_ptr<IProxy> proxy) override;
    std::shared_ptr<IProxy> RetrieveProxy(const std::string& proxyName) override;
    std::shared_ptr<IProxy> RemoveProxy(const std::string& proxyName) override;
    bool HasProxy(const std::string& proxyName) override;
    void RegisterMediator(std::shared_ptr<IMediator> mediator) override;
    std::shared_ptr<IMediator> RetrieveMediator(const std::string& mediatorName) override;
    std::shared_ptr<IMediator> RemoveMediator(const std::string& mediatorName) override;
    bool HasMediator(const std::string& mediatorName) override;
    void SendNotification(const std::string& notificationName) override;
    void SendNotification(const std::string& notificationName, Body body,
                          std::optional<std::string> type = std::nullopt) override;
    void SendNotification(const NotificationName& notificationName) override;
    void SendNotification(const NotificationName& notificationName, Body body,
                          std::optional<std::string> type = std::nullopt) override;
    /// The array travels in the notification's param; body and type stay null.
    virtual void SendNotification(const std::string& notificationName, ObjectArray param);
    void NotifyObservers(INotification& notification) override;

    IController* GetController() const { return controller; }
    IModel* GetModel() const { return model; }
    IView* GetView() const { return view; }
    static IFacade* Instance() { return instance; }

  protected:
    virtual void InitializeFacade();
    virtual void InitializeController();
    virtual void InitializeModel();
    virtual void InitializeView();

    IController* controller = nullptr;
    IModel* model = nullptr;
    IView* view = nullptr;

  private:
    void Deliver(const std::string& notificationName, INotification& notification);
    View* DirectView() { return view == checkedView_ ? directView_ : CheckView(); }
    View* CheckView();

    // The view a send may call straight, found again whenever the view changes.
    IView* checkedView_ = nullptr;
    View* directView_ = nullptr;
    static inline IFacade* instance = nullptr;
    static inline std::unique_ptr<IFacade> owned;
};

}  // namespace zentik::framework
