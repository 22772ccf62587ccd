/*
 * Maps notification names to command factories and listens on the View for each mapped name. A
 * notification reaches ExecuteCommand through an Observer, which builds a command, runs it and
 * discards it. InitializeController must run before commands are registered, as it sets the view
 * pointer they use.
 */
#include "framework/Controller.h"

#include <stdexcept>

#include "framework/Create.h"
#include "framework/Observer.h"
#include "framework/View.h"

namespace zentik::framework {

Controller::Controller() {
    if (instance != nullptr) {
        throw std::logic_error(Singleton_MSG);
    }
    instance = this;
}

Controller::~Controller() {
    // Clears the pointer only if it is this object, so a Controller whose factory installed
    // another leaves that one in place.
    if (instance == this) {
        instance = nullptr;
    }
}

IController& Controller::getInstance(const std::function<std::unique_ptr<IController>()>& controllerFunc) {
    if (instance == nullptr) {
        owned = controllerFunc();
        instance = owned.get();
    }
    return *instance;
}

void Controller::InitializeController() {
    view = &View::getInstance([] { return Create<View>(); });
}

void Controller::ExecuteCommand(INotification& notification) {
    // Find returns a copy and releases the map's lock, so the command may itself register or
    // remove commands without deadlock.
    CommandFactory factory = commandMap.Find(notification.name());
    if (!factory) {
        return;
    }
    std::unique_ptr<ICommand> command = factory();
    command->Execute(notification);
}

void Controller::RegisterCommand(const std::string& notificationName, CommandFactory commandFunc) {
    if (!commandFunc) {
        throw std::invalid_argument("RegisterCommand: the command factory for \"" + notificationName +
                                    "\" is empty");
    }
    // One observer serves each name; registering a name again only replaces its factory, so a
    // notification does not run the command twice.
    if (!commandMap.Contains(notificationName)) {
        view->RegisterObserver(
            notificationName,
            std::make_shared<Observer>([this](INotification& notification) { ExecuteCommand(notification); },
                                       this));
    }
    commandMap.Store(notificationName, std::move(commandFunc));
}

void Controller::RemoveCommand(const std::string& notificationName) {
    // Empty factories are refused at registration, so an empty result means that the name had no
    // command.
    if (commandMap.Remove(notificationName)) {
        view->RemoveObserver(notificationName, this);
    }
}

bool Controller::HasCommand(const std::string& notificationName) {
    return commandMap.Contains(notificationName);
}

}  // namespace zentik::framework
