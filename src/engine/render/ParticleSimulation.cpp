/*
 * Keeps weak-style references to particle systems and ticks those that are active and enabled,
 * after dropping references that have gone empty.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::Step(Scene& /*scene*/, float /*dt*/) {
    // The step comes from Time, not from the unnamed parameter.
    float dt = Time::deltaTime();
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
    // Iterating over a copy keeps the loop valid if systems_ changes during a tick.
    auto snapshot = systems_;
    for (auto& ref : snapshot) {
        if (ParticleSystem* ps = ref.get(); ps != nullptr && ps->isActiveAndEnabled()) {
            ps->Tick(dt);
        }
    }
}

void ParticleSimulation::Add(ParticleSystem& ps) {
    for (auto& r : systems_) {
        // A second entry would tick the effect twice per frame.
        if (r.get() == &ps) {
            return;
        }
    }
    systems_.emplace_back(&ps);
}

void ParticleSimulation::Remove(ParticleSystem& ps) {
    std::erase_if(systems_, [&ps](const Ref<ParticleSystem>& r) { return r.get() == &ps || !r; });
}

}  // namespace engine
