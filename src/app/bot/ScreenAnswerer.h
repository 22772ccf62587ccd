#pragma once

#include <cstdint>

#include "engine/ui/Rect.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine
class UIBase;

namespace app {

/// Which button a player presses on a screen, and when it can be pressed: the screen takes
/// presses, the button has finished growing or sliding in, and nothing covers its centre.
class ScreenAnswerer {
  public:
    /// The answer to the screen: play on the menu, next on a win, revive when the coins cover it
    /// (else replay) on a fail, the triple reward on a bonus screen, close on a prompt.
    static engine::Button* ButtonFor(UIBase& screen, int coins);
    /// The bonus screen's triple-reward button: the one its template binds to that action.
    static engine::Button* TripleRewardButton(UIBase& screen);

    /// ButtonFor, once it is ready to be pressed; null before.
    engine::Button* Ready(engine::Scene& scene, UIBase& screen, int coins);
    void Reset();

  private:
    bool Settled(engine::Scene& scene, engine::Button& button);

    uint64_t watched_ = 0;
    engine::Rect lastRect_;
    int steadyFrames_ = 0;
};

}  // namespace app
