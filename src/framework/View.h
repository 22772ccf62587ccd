#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "framework/ConcurrentMap.h"
#include "framework/IView.h"
#include "framework/ObserverTable.h"

namespace zentik::framework {

/// Holds the mediators and the observer lists by notification name, and delivers notifications.
class View : public IView {
  public:
    static constexpr const char* Singleton_MSG = "View Singleton already constructed!";

    /// Fails with Singleton_MSG when a View exists already. Made through Create, which runs the hook.
    View();
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    void Initialize() { InitializeView(); }
    /// Calls the factory only while no View exists; the View it makes lives to the end of the process.
    static IView& getInstance(const std::function<std::unique_ptr<IView>()>& viewFunc);

    void RegisterObserver(const std::string& notificationName, std::shared_ptr<IObserver> observer) override;
    void NotifyObservers(INotification& notification) override { Deliver(notification.name(), notification); }
    /// Delivers under the name the sender holds, so a send does not ask the notification for it.
    void Deliver(std::string_view name, INotification& notification) {
        if (const ObserverTable::Slot* slot = observerMap.SlotOf(name)) {
            DeliverFrom(*slot, notification);
        }
    }
    /// The same under a name that keeps its slot, with no lookup.
    void Deliver(const NotificationName& name, INotification& notification) {
        DeliverFrom(observerMap.SlotOf(name), notification);
    }
    void RemoveObserver(const std::string& notificationName, NotifyContext notifyContext) override;
    void RegisterMediator(std::shared_ptr<IMediator> mediator) override;
    std::shared_ptr<IMediator> RetrieveMediator(const std::string& mediatorName) override;
    std::shared_ptr<IMediator> RemoveMediator(const std::string& mediatorName) override;
    bool HasMediator(const std::string& mediatorName) override;

    /// Observers registered under the name (0 when the name has no list).
    size_t CountObservers(const std::string& notificationName) const;
    bool HasObserverList(const std::string& notificationName) const;
    static IView* Instance() { return instance; }

  protected:
    virtual void InitializeView() {}

  private:
    static void DeliverFrom(const ObserverTable::Slot& slot, INotification& notification) {
        if (slot.first == slot.last) {
            return;
        }
        // The pin keeps these entries as they are: changes made by handlers go to a new list.
        const ObserverList::Entry* entry = slot.first;
        const ObserverList::Entry* const last = slot.last;
        const ObserverList::Pin pin(*slot.list.get());
        for (; entry != last; ++entry) {
            entry->Notify(notification);
        }
    }

    ConcurrentMap<std::shared_ptr<IMediator>> mediatorMap;
    ObserverTable observerMap;

    static inline IView* instance = nullptr;
    static inline std::unique_ptr<IView> owned;
};

}  // namespace zentik::framework
