#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/UIBase.h"

/// The fail screen: the share of the level completed; replay, home, or revive for 200 coins.
class UIFail : public UIBase {
  public:
    static constexpr int kRevivePrice = 200;

    engine::Ref<engine::SceneObject> Bg;
    engine::Ref<engine::SceneObject> transTitle;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtProgress;
    /// One line under the title saying how the run ended.
    engine::Ref<engine::Text> txtReason;
    /// Says how many coins a revive still needs, for a moment in place of the reason.
    engine::Ref<engine::Text> txtNeedMore;
    engine::Ref<engine::Button> btnReplay;
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnCoin;

    void Reflect(engine::Fields& f) override;
    using UIBase::Init;
    void Init(float progress);
    void OnEnter() override;
    void OnResume() override;
    void OnPause() override;
    void OnExit() override;
    void OnBtnReplayClick();
    void OnBtnHomeClick();
    void OnBtnCoinClick();

  private:
    engine::Routine Enter();
    engine::Routine Exit(std::function<void()> action);

    float animTime = 0.3f;
};
