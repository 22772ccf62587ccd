#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

/// Keeps its particle effect animating on real time while the game's time is stopped, once it has
/// been started.
class UnpauseParticleSystem : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};
