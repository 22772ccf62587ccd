#pragma once

#include <cstdint>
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
    /// The enabled root canvases in drawing order, kept until the layout trees, the set of live
    /// components, the canvases or their sorting orders change; valid until then.
    const std::vector<Canvas*>& rootCanvases();

  private:
    bool RootsHold() const;

    std::vector<Ref<ScrollRect>> scrolls_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> roots_;
    std::vector<int> rootOrders_;  // each root's sortingOrder when roots_ was made
    uint64_t rootsHierarchy_ = 0;
    uint64_t rootsLive_ = 0;
    uint64_t canvasEdits_ = 1;
    uint64_t rootsCanvasEdits_ = 0;
};

}  // namespace engine
