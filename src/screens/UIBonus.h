/*
 * Declares the result screen for a bonus level, which is given its coin count through its own Init
 * and follows the same enter, pause, resume and exit hooks as the other screens. The entrance, the
 * exit and the coin changes are routines, so they can wait between steps.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UIBase.h"

/// The end of a bonus level: the coins collected, fireworks, next, the shop, and a triple reward.
class UIBonus : public UIBase {
  public:
    engine::Ref<engine::SceneObject> Bg;
    engine::Ref<engine::SceneObject> transTitle;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtComplete;
    engine::Ref<engine::SceneObject> transCoin;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Image> imgCoin;
    engine::Ref<engine::SceneObject> uiCoins;
    std::vector<engine::Ref<engine::SceneObject>> uiCoin;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnSkin;
    std::shared_ptr<engine::AudioClip> bonusClip;
    engine::Ref<engine::ParticleSystem> eftFirework;
    engine::Ref<engine::Image> imgNewSkin;

    void Reflect(engine::Fields& f) override;
    using UIBase::Init;
    // Without the using-declaration above, this overload would hide the Init that UIBase offers.
    void Init(int coinCount);
    void OnEnter() override;
    void OnResume() override;
    void OnPause() override;
    void OnExit() override;
    void OnBtnNextClick();
    void OnBtnSkinClick();
    /// The triple reward; the template binds it to its button.
    void OnBtnAdsClick();

    int count() const { return count_; }

  private:
    engine::Routine Enter();
    // The action is taken by value: a routine outlives the call that starts it, and a reference
    // could dangle after the first wait.
    engine::Routine Exit(std::function<void()> action);
    engine::Routine TripleCoin();
    engine::Routine Add(int value);

    float animTime = 0.3f;
    int count_ = 0;
};
