/*
 * Supplies a mediator that does nothing by default, so a subclass overrides only what it needs. To
 * receive anything it has to override both the interest list and the handler.
 */
#pragma once

#include <optional>

#include "framework/IMediator.h"
#include "framework/Notifier.h"

namespace zentik::framework {

// Both bases inherit INotifier virtually, so there is one INotifier part and Notifier's
// SendNotification also fulfils the one IMediator requires.
class Mediator : public Notifier, public IMediator {
  public:
    static constexpr const char* NAME = "Mediator";

    Mediator();
    /// A null name becomes NAME.
    Mediator(std::optional<std::string> mediatorName, Body viewComponent);

    const std::string& mediatorName() const override { return mediatorName_; }
    const Body& viewComponent() const override { return viewComponent_; }
    void SetViewComponent(Body viewComponent) override { viewComponent_ = std::move(viewComponent); }
    std::vector<std::string> ListNotificationInterests() override { return {}; }
    void HandleNotification(INotification& /*notification*/) override {}
    void OnRegister() override {}
    void OnRemove() override {}

    using Notifier::SendNotification;

  protected:
    // Changes only the stored string; a registry that already keyed this mediator by its old name
    // is not told.
    void SetMediatorName(std::string mediatorName) { mediatorName_ = std::move(mediatorName); }

  private:
    std::string mediatorName_;
    Body viewComponent_;
};

}  // namespace zentik::framework
