#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "platform/desktop/BillboardPipeline.h"
#include "platform/desktop/GpuResourceCache.h"
#include "platform/desktop/LitPipeline.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace platform {

struct ScenePassStats {
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
};

/// The 3D pass: every active MeshRenderer seen by the main camera, grouped by mesh, texture and
/// shader so each group is one instanced draw call, then every particle as a billboard.
class SceneRenderer {
  public:
    explicit SceneRenderer(GpuResourceCache& resources) : resources_(resources) {}

    bool Build();
    /// Clears to the main camera's background and draws; without a camera only clears.
    ScenePassStats Draw(engine::Scene& scene, int width, int height);

    SceneLight& light() { return light_; }

  private:
    using BatchKey = std::tuple<int, GpuMesh*, const GpuTexture*>;  // shader first: opaque before transparent
    struct Batch {
        std::vector<MeshInstance> instances;
    };
    void CollectBatches(engine::Scene& scene);
    int DrawBatches(const engine::Camera& camera, const engine::Mat4& viewProjection);
    int DrawParticles(engine::Scene& scene, const engine::Camera& camera, const engine::Mat4& viewProjection,
                      int& particles);

    GpuResourceCache& resources_;
    LitPipeline lit_;
    BillboardPipeline billboards_;
    SceneLight light_;
    std::map<BatchKey, Batch> batches_;
    std::vector<Billboard> billboardScratch_;
};

}  // namespace platform
