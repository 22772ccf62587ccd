#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class ParticleSystem;

/// Advances every enabled particle effect once per frame on game time.
class ParticleSimulation : public SceneSystem {
  public:
    static constexpr ScenePhase kPhase = ScenePhase::Tweens;

    void Step(Scene& scene, float dt) override;
    void Add(ParticleSystem& ps);
    void Remove(ParticleSystem& ps);

  private:
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
