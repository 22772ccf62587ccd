#pragma once

#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UIBase.h"

/// The main menu over the board: opening it rebuilds the board; play slides it away and brings up the HUD.
class UIMainMenu : public UIBase {
  public:
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnSkin;
    engine::Ref<engine::Image> imgNewSkin;
    engine::Ref<engine::SceneObject> objLogo;

    void Reflect(engine::Fields& f) override;
    void OnEnter() override;
    void OnExit() override;
    void Play();
    void Skin();
    /// Opens the settings dialog; the template binds it to the menu's settings button.
    void OpenSetting();

  private:
    engine::Routine Enter();
    engine::Routine Exit();
    engine::Text* PlayLabel() const;

    float animTime = 0.5f;
    engine::TweenHandle blink_;
};
