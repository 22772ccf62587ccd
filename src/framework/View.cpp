/*
 * Keeps two tables in step: mediators by name, and observers by notification name. Registering a
 * mediator turns its interests into observer entries, which deliveries then walk; removing it
 * takes those entries out by the same mediator pointer. One published instance serves every caller
 * of getInstance.
 */
#include "framework/View.h"

#include <stdexcept>

#include "framework/Observer.h"

namespace zentik::framework {

View::View() {
    if (instance != nullptr) {
        throw std::logic_error(Singleton_MSG);
    }
    // Published here, so a View constructed directly is also what getInstance returns, without its
    // factory being called.
    instance = this;
}

View::~View() {
    if (instance == this) {
        instance = nullptr;
    }
}

IView& View::getInstance(const std::function<std::unique_ptr<IView>()>& viewFunc) {
    if (instance == nullptr) {
        owned = viewFunc();
        instance = owned.get();
    }
    return *instance;
}

void View::RegisterObserver(const std::string& notificationName, std::shared_ptr<IObserver> observer) {
    observerMap.Append(notificationName, std::move(observer));
}

void View::RemoveObserver(const std::string& notificationName, NotifyContext notifyContext) {
    observerMap.RemoveFirst(notificationName, notifyContext);
}

void View::RegisterMediator(std::shared_ptr<IMediator> mediator) {
    if (!mediator) {
        throw std::invalid_argument("RegisterMediator: the mediator is null");
    }
    // The first mediator under a name stays: a second one gets neither observers nor OnRegister.
    if (!mediatorMap.TryAdd(mediator->mediatorName(), mediator)) {
        return;
    }
    std::vector<std::string> interests = mediator->ListNotificationInterests();
    if (!interests.empty()) {
        // The observer shares the mediator, so one removed during a delivery outlives that delivery.
        auto observer = std::make_shared<Observer>(
            [keepAlive = mediator](INotification& notification) {
                keepAlive->HandleNotification(notification);
            },
            mediator.get());
        // One observer serves all the names: interests A and B give two entries that share it.
        for (const std::string& name : interests) {
            observerMap.Append(name, observer, mediator.get());
        }
    }
    // Comes last, so a notification sent from OnRegister can already reach this mediator.
    mediator->OnRegister();
}

std::shared_ptr<IMediator> View::RetrieveMediator(const std::string& mediatorName) {
    return mediatorMap.Find(mediatorName);
}

std::shared_ptr<IMediator> View::RemoveMediator(const std::string& mediatorName) {
    std::shared_ptr<IMediator> mediator = mediatorMap.Remove(mediatorName);
    if (!mediator) {
        return nullptr;
    }
    // Asks for the interests again, so they must match those given at registration: an entry under
    // a name no longer listed would stay and keep the mediator alive.
    for (const std::string& name : mediator->ListNotificationInterests()) {
        RemoveObserver(name, mediator.get());
    }
    mediator->OnRemove();
    return mediator;
}

bool View::HasMediator(const std::string& mediatorName) {
    return mediatorMap.Contains(mediatorName);
}

size_t View::CountObservers(const std::string& notificationName) const {
    return observerMap.Count(notificationName);
}

bool View::HasObserverList(const std::string& notificationName) const {
    return observerMap.Contains(notificationName);
}

}  // namespace zentik::framework
