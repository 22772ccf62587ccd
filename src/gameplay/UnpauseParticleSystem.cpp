#include "gameplay/UnpauseParticleSystem.h"

#include "engine/core/Time.h"

void UnpauseParticleSystem::Awake() {
    _particleSystem = GetComponent<engine::ParticleSystem>();
}

void UnpauseParticleSystem::Update() {
    engine::ParticleSystem* particles = _particleSystem.get();
    // Only an effect under way goes on, and only until it is over: a stopped one starts again when
    // simulated or played, so a pause in play would set off the win burst, over and over.
    if (particles == nullptr || engine::Time::timeScale() != 0 || !particles->IsAlive()) {
        return;
    }
    particles->Simulate(engine::Time::unscaledDeltaTime(), false, false);
    if (!particles->isStopped()) {
        particles->Play(false);
    }
}
