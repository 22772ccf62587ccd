/*
 * Connects a scene component to the notification bus through a KMediator that it owns. Waking or
 * being reused from the pool creates and registers a mediator under a fresh number; destruction or
 * release to the pool removes it. The mediator asks the component for its interests and hands it
 * the notifications, looking the component up through its body on each call. StartScheduler adds
 * repeated callbacks as a routine of the component.
 */
#include "framework/ComponentEx.h"

#include <stdexcept>

#include "framework/Facade.h"

namespace zentik::framework {

// ---- KMediator ----

ComponentEx::KMediator::KMediator(std::string mediatorName, Body viewComponent)
    : Mediator(std::move(mediatorName), std::move(viewComponent)) {}

std::shared_ptr<ComponentEx::KMediator> ComponentEx::KMediator::Create(std::string mediatorName,
                                                                       Body viewComponent) {
    // Uses new directly because the constructor is private and out of reach of std::make_shared.
    std::shared_ptr<KMediator> mediator(new KMediator(std::move(mediatorName), std::move(viewComponent)));
    Facade::getInstance().RegisterMediator(mediator);
    return mediator;
}

// Tells two cases apart: a destroyed component gives null, which callers treat as nothing to do,
// while a body of another kind or type throws.
ComponentEx* ComponentEx::KMediator::Owner() const {
    const Body& view = viewComponent();
    if (view.kind() == Body::Kind::Component) {
        engine::Component* component = view.AsComponent();
        if (component == nullptr) {
            return nullptr;
        }
        if (auto* owner = dynamic_cast<ComponentEx*>(component)) {
            return owner;
        }
        throw std::logic_error("KMediator \"" + mediatorName() + "\": its view component " +
                               component->name() + " (" + component->TypeName() + ") is not a ComponentEx");
    }
    throw std::logic_error("KMediator \"" + mediatorName() + "\": its view component is " +
                           Body::KindName(view.kind()) + ", not a ComponentEx");
}

void ComponentEx::KMediator::OnDestroy() {
    Facade::getInstance().RemoveMediator(mediatorName());
}

std::vector<std::string> ComponentEx::KMediator::ListNotificationInterests() {
    ComponentEx* owner = Owner();
    return owner != nullptr ? owner->ListNotificationInterests() : std::vector<std::string>{};
}

void ComponentEx::KMediator::HandleNotification(INotification& notification) {
    if (ComponentEx* owner = Owner()) {
        owner->HandleNotification(notification);
    }
}

// ---- ComponentEx ----

void ComponentEx::Awake() {
    CreateMediator();
    m_ID = g_MediatorCount;
}

void ComponentEx::OnDestroy() {
    RemoveMediator();
}

// A first allocation needs nothing here, since Awake creates the mediator; a reused object lost
// its own on release. Reuse gives a new mediator name but leaves m_ID alone: a component woken as
// 5 and reused when the count is 8 gets mediator "9" and keeps m_ID 5.
void ComponentEx::OnPoolableAllocated(bool isReuse) {
    if (isReuse) {
        CreateMediator();
    }
}

void ComponentEx::OnPoolableReleased() {
    // Ends running schedules, so their callbacks do not fire while the component sits in the pool.
    StopAllRoutines();
    RemoveMediator();
}

IFacade& ComponentEx::facade() const {
    return Facade::getInstance();
}

std::optional<std::string> ComponentEx::mediatorName() const {
    if (!_mediator_) {
        return std::nullopt;
    }
    return _mediator_->mediatorName();
}

void ComponentEx::CreateMediator() {
    RemoveMediator();
    ++g_MediatorCount;
    std::string name = std::to_string(g_MediatorCount);
    std::shared_ptr<KMediator> mediator = KMediator::Create(std::move(name), Body(this));
    // Stored only after registration, so mediatorName() is still empty while RegisterMediator
    // runs.
    _mediator_ = std::move(mediator);
}

void ComponentEx::RemoveMediator() {
    if (!_mediator_) {
        return;
    }
    // Cleared first, so a handler that runs during the removal sees no mediator.
    std::shared_ptr<KMediator> old = std::move(_mediator_);
    _mediator_.reset();
    // The local pointer keeps the mediator alive until its removal from the facade is done.
    old->OnDestroy();
}

engine::RoutineHandle ComponentEx::StartScheduler(int32_t count, std::function<void(int32_t)> callback,
                                                  float duration, float delay) {
    return StartRoutine(Scheduler(count, std::move(callback), duration, delay));
}

// The callback is taken by value so that the coroutine owns it; a reference would dangle once
// StartScheduler returned. With count 3, duration 0.5 and delay 1, the calls are due at about 1,
// 1.5 and 2 seconds, and the routine ends after one more wait. A count of zero or less makes no
// calls.
engine::Routine ComponentEx::Scheduler(int32_t count, std::function<void(int32_t)> callback, float duration,
                                       float delay) {
    if (delay != 0) {
        co_await engine::WaitSeconds{delay};
    }
    const bool everyFrame = duration == 0;
    if (!everyFrame) {
        for (int32_t i = 0; i < count; ++i) {
            callback(i + 1);
            co_await engine::WaitSeconds{duration};
        }
    } else {
        for (int32_t i = 0; i < count; ++i) {
            callback(i + 1);
            co_await engine::NextFrame{};
        }
    }
}

}  // namespace zentik::framework
