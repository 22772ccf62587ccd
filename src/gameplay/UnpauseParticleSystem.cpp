/*
 * Steps the particle system found in Awake by unscaled delta time, but only in frames where the
 * time scale is exactly 0.
 */
#include "gameplay/UnpauseParticleSystem.h"

#include "engine/core/Time.h"

void UnpauseParticleSystem::Awake() {
    _particleSystem = GetComponent<engine::ParticleSystem>();
}

void UnpauseParticleSystem::Update() {
    engine::ParticleSystem* particles = _particleSystem.get();
    if (particles == nullptr || engine::Time::timeScale() != 0) {
        return;
    }
    particles->Simulate(engine::Time::unscaledDeltaTime(), false, false);
    particles->Play(false);
}
