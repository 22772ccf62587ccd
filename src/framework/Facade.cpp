/*
 * Routes bus calls to three cores: commands to the controller, proxies to the model, mediators and
 * notifications to the view. A send builds its notification as a local object and takes one of two
 * paths. When the facade and the view are both exactly the base classes, the notification goes
 * straight to the view's Deliver; otherwise it passes through virtual calls, so overrides still
 * see it. The forwarding calls use the core pointers unchecked, so initialization must have set
 * them first.
 */
#include "framework/Facade.h"

#include <stdexcept>
#include <typeinfo>

#include "framework/BareNotification.h"
#include "framework/Controller.h"
#include "framework/Create.h"
#include "framework/Model.h"
#include "framework/NotificationInFlight.h"
#include "framework/View.h"

namespace zentik::framework {

Facade::Facade() {
    if (instance != nullptr) {
        throw std::logic_error(Singleton_MSG);
    }
    instance = this;
}

Facade::~Facade() {
    // If Initialize throws inside Create, the new object is destroyed, and clearing the pointer
    // here lets the next getInstance try again.
    if (instance == this) {
        instance = nullptr;
    }
}

IFacade& Facade::getInstance() {
    // Tests instance, not owned, so a facade constructed elsewhere, such as a subclass, is
    // returned as it is. The constructor sets instance before Initialize runs, so a call made
    // during initialization gets the same object instead of constructing a second one, which would
    // throw.
    if (instance == nullptr) {
        owned = Create<Facade>();
    }
    return *instance;
}

void Facade::InitializeFacade() {
    InitializeModel();
    InitializeController();
    InitializeView();
}

void Facade::InitializeController() {
    controller = &Controller::getInstance([] { return Create<Controller>(); });
}

void Facade::InitializeModel() {
    model = &Model::getInstance([] { return Create<Model>(); });
}

void Facade::InitializeView() {
    view = &View::getInstance([] { return Create<View>(); });
}

void Facade::RegisterCommand(const std::string& notificationName, CommandFactory commandFunc) {
    controller->RegisterCommand(notificationName, std::move(commandFunc));
}
void Facade::RemoveCommand(const std::string& notificationName) {
    controller->RemoveCommand(notificationName);
}
bool Facade::HasCommand(const std::string& notificationName) {
    return controller->HasCommand(notificationName);
}

void Facade::RegisterProxy(std::shared_ptr<IProxy> proxy) {
    model->RegisterProxy(std::move(proxy));
}
std::shared_ptr<IProxy> Facade::RetrieveProxy(const std::string& proxyName) {
    return model->RetrieveProxy(proxyName);
}
std::shared_ptr<IProxy> Facade::RemoveProxy(const std::string& proxyName) {
    return model->RemoveProxy(proxyName);
}
bool Facade::HasProxy(const std::string& proxyName) {
    return model->HasProxy(proxyName);
}

void Facade::RegisterMediator(std::shared_ptr<IMediator> mediator) {
    view->RegisterMediator(std::move(mediator));
}
std::shared_ptr<IMediator> Facade::RetrieveMediator(const std::string& mediatorName) {
    return view->RetrieveMediator(mediatorName);
}
std::shared_ptr<IMediator> Facade::RemoveMediator(const std::string& mediatorName) {
    return view->RemoveMediator(mediatorName);
}
bool Facade::HasMediator(const std::string& mediatorName) {
    return view->HasMediator(mediatorName);
}

void Facade::SendNotification(const std::string& notificationName) {
    if (View* direct = DirectView()) {
        BareNotification notification(notificationName);
        direct->Deliver(notificationName, notification);
    } else {
        // A subclass may override the full send: it sees this one too.
        SendNotification(notificationName, Body(), std::nullopt);
    }
}

void Facade::SendNotification(const std::string& notificationName, Body body,
                              std::optional<std::string> type) {
    std::optional<ObjectArray> noParam;
    NotificationInFlight notification(notificationName, body, type, noParam);
    Deliver(notificationName, notification);
}

void Facade::SendNotification(const NotificationName& notificationName) {
    if (View* direct = DirectView()) {
        BareNotification notification(notificationName.text());
        // Passes the NotificationName itself, not its text, so the place it keeps on the bus stays
        // available to the view.
        direct->Deliver(notificationName, notification);
    } else {
        SendNotification(notificationName.text());
    }
}

void Facade::SendNotification(const NotificationName& notificationName, Body body,
                              std::optional<std::string> type) {
    if (View* direct = DirectView()) {
        std::optional<ObjectArray> noParam;
        NotificationInFlight notification(notificationName.text(), body, type, noParam);
        direct->Deliver(notificationName, notification);
    } else {
        SendNotification(notificationName.text(), std::move(body), std::move(type));
    }
}

void Facade::SendNotification(const std::string& notificationName, ObjectArray param) {
    Body noBody;
    std::optional<std::string> noType;
    // The optional holds a value even when the array is empty, which keeps this send distinct from
    // one without a param.
    std::optional<ObjectArray> heldParam(std::move(param));
    NotificationInFlight notification(notificationName, noBody, noType, heldParam);
    Deliver(notificationName, notification);
}

void Facade::NotifyObservers(INotification& notification) {
    view->NotifyObservers(notification);
}

void Facade::Deliver(const std::string& notificationName, INotification& notification) {
    if (View* direct = DirectView()) {
        direct->Deliver(notificationName, notification);
    } else {
        // Virtual, so a subclass's NotifyObservers sees the send; the base version hands it to the
        // view.
        NotifyObservers(notification);
    }
}

View* Facade::CheckView() {
    // Recorded even when the answer is no, so the type test runs once per change of view and later
    // sends only compare pointers.
    checkedView_ = view;
    // Only the plain facade and view: a subclass of either may override a send or NotifyObservers.
    const bool plain = typeid(*this) == typeid(Facade) && view != nullptr && typeid(*view) == typeid(View);
    // The exact type match above is what makes this downcast valid.
    directView_ = plain ? static_cast<View*>(view) : nullptr;
    return directView_;
}

}  // namespace zentik::framework
