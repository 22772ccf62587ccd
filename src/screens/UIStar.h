#pragma once

#include <functional>

#include "screens/DialogBase.h"

/// The rating prompt: confirming records that the player agreed to rate the game.
class UIStar : public DialogBase {
  public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnSure;

    void Reflect(engine::Fields& f) override;
    /// The action to run once the dialog has closed.
    using DialogBase::Init;
    void Init(std::function<void()> action) { callback = std::move(action); }
    void OnEnter() override;
    void Close();
    void Sure();

  private:
    std::function<void()> callback;
};
