/*
 * Declares a screen that pairs its enter and exit hooks with two private engine routines and holds
 * references to its widgets.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/UIBase.h"

/// The win screen of an ordinary level: title, level label, fireworks, and next.
class UIWin : public UIBase {
  public:
    engine::Ref<engine::SceneObject> Bg;
    engine::Ref<engine::SceneObject> transTitle;
    engine::Ref<engine::ParticleSystem> eftFirework;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Button> btnNext;
    // Shared ownership keeps the clip alive at least as long as this screen holds it.
    std::shared_ptr<engine::AudioClip> winClip;

    void Reflect(engine::Fields& f) override;
    using UIBase::Init;
    // Without the using-declaration above, this overload would hide the Init functions inherited
    // from UIBase.
    void Init(const std::string& levelId);
    void OnEnter() override;
    void OnExit() override;
    void OnBtnNextClick();

  private:
    engine::Routine Enter();
    engine::Routine Exit();

    float animTime = 0.3f;
};
