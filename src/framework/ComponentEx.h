#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/IFacade.h"
#include "framework/INotificationHandler.h"
#include "framework/IPoolableEx.h"
#include "framework/Mediator.h"

namespace zentik::framework {

/// Base of every scene component that sends or receives notifications. When the engine wakes it,
/// it registers a mediator of its own, named by a process-wide count, that forwards the
/// notifications its interest list names; destroying or pooling it removes that mediator.
class ComponentEx : public engine::Component, public INotificationHandler, public IPoolableEx {
  public:
    /// The component's mediator on the bus; forwards interests and notifications to it.
    class KMediator : public Mediator {
      public:
        /// Constructs the mediator and registers it with the facade.
        static std::shared_ptr<KMediator> Create(std::string mediatorName, Body viewComponent);

        void OnDestroy();
        std::vector<std::string> ListNotificationInterests() override;
        void HandleNotification(INotification& notification) override;

      private:
        KMediator(std::string mediatorName, Body viewComponent);
        /// The owning component; null once it is destroyed (a delivery already under way may
        /// still reach this mediator). A view component of any other kind is a logic error.
        ComponentEx* Owner() const;
    };

    /// Mediators ever created for components in this process; never decreased.
    static inline int32_t g_MediatorCount = 0;

    AllocateState allocateState() const override { return allocateState_; }
    void SetAllocateState(AllocateState state) override { allocateState_ = state; }
    virtual void Init() {}

  protected:
    /// Subclasses that extend these call the base version first.
    void Awake() override;
    void OnDestroy() override;

  public:
    std::vector<std::string> ListNotificationInterests() override { return {}; }
    void HandleNotification(INotification& /*notification*/) override {}
    void OnPoolableAllocated(bool isReuse) override;
    void OnPoolableReleased() override;

  protected:
    IFacade& facade() const;
    /// The current mediator's name; empty when the component has none.
    std::optional<std::string> mediatorName() const;

    /// Calls callback(1..count), after delay seconds, every duration seconds (every frame when
    /// duration is 0). The routine belongs to this component; the handle stops it.
    engine::RoutineHandle StartScheduler(int32_t count, std::function<void(int32_t)> callback, float duration,
                                         float delay);

    /// The number of the mediator created when the component woke.
    int32_t m_ID = 0;

  private:
    void CreateMediator();
    void RemoveMediator();
    engine::Routine Scheduler(int32_t count, std::function<void(int32_t)> callback, float duration,
                              float delay);

    std::shared_ptr<KMediator> _mediator_;
    AllocateState allocateState_ = AllocateState::InUse;
};

}  // namespace zentik::framework
