#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/PointerSample.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

/// First thing of every frame: folds the fed pointer samples into Input's frame state, then
/// lets the UI event system turn them into presses, clicks and drags. Input::Feed creates it
/// on the active scene, as does every Canvas.
class InputSystem : public SceneSystem {
  public:
    static constexpr ScenePhase kPhase = ScenePhase::Input;

    InputSystem();

    void Step(Scene& scene, float dt) override;

    void Push(const PointerSample& sample) { pending_.push_back(sample); }
    /// Samples fed since the last frame, taken by Input::BeginFrame.
    std::vector<PointerSample> TakePending();

    UIEventSystem& ui() { return ui_; }

  private:
    std::vector<PointerSample> pending_;
    UIEventSystem ui_;
};

}  // namespace engine
