#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "framework/ComponentEx.h"
#include "screens/EUILEVELTYPE.h"
#include "screens/EUIOUTTYPE.h"
#include "screens/EUITYPE.h"
#include "screens/IUILife.h"

/// Base of every screen: its type, layer, close behaviour and drawing position, the click sound,
/// and the press guard that lets each screen act on one transition at a time.
class UIBase : public zentik::framework::ComponentEx, public IUILife {
  public:
    EUITYPE UIType = EUITYPE::UIGame;
    EUILEVELTYPE UILevelType = EUILEVELTYPE::Main;
    EUIOUTTYPE UIOutType = EUIOUTTYPE::Destroy;
    int32_t SiblingIndex = 1;

    void Reflect(engine::Fields& f) override;

    void OnEnter() override;
    void OnResume() override;
    void OnPause() override;
    void OnExit() override;

    bool handleAble() const { return _handleAble; }

  protected:
    /// Plays the button click once.
    void PlayClick();
    /// Takes the one press that starts the screen's way out: false when presses are not taken now.
    /// Once it is taken, neither the end of an entrance nor regaining the focus takes presses again,
    /// so a screen never leaves twice (a revive never charges twice).
    bool AcceptTransition();
    /// Takes presses again, unless the screen is already on its way out.
    void AllowPresses() { _handleAble = !leaving_; }
    /// Attaches a click handler that DetachClicks removes again (screens attach on enter, detach on exit).
    void AttachClick(const engine::Ref<engine::Button>& button, std::function<void()> handler);
    void DetachClicks();
    /// Shrinks the panel away, runs the action and closes this screen: how result screens leave.
    engine::Routine ShrinkAndClose(engine::Ref<engine::SceneObject> panel, float duration,
                                   std::function<void()> action);

    std::shared_ptr<engine::AudioClip> btnClip;
    bool _handleAble = false;

  private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::ListenerId>> clickListeners_;
    bool leaving_ = false;
};
