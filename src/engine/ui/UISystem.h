#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Canvas;
class ScrollRect;

/// After the frame's updates: glides and checks every enabled ScrollRect, then lays out every
/// canvas, so positions that game code or the renderer read are in step with the window.
class UISystem : public SceneSystem {
  public:
    static constexpr ScenePhase kPhase = ScenePhase::Tweens;

    void Step(Scene& scene, float dt) override;

    void Add(ScrollRect& scroll);
    void Remove(ScrollRect& scroll);
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// Enabled canvases, in the order they were enabled (so the hit test never searches the scene).
    std::vector<Canvas*> canvases();

  private:
    std::vector<Ref<ScrollRect>> scrolls_;
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
