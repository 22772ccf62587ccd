/*
 * Turns particles into billboards and finds the canvas a particle system belongs to. Appending
 * keeps what the list already holds, so several systems can share one.
 */
#include "platform/desktop/ParticleBillboards.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace platform {

void AppendBillboards(const engine::ParticleSystem& system, std::vector<Billboard>& out) {
    const auto& list = system.particles();
    // Particle 8 at age 0.5 starts at 1 × 0.9 and turns at 2 + 2, giving 0.9 + 2 = 2.9.
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Particle& p = list[i];
        // A steady spin per particle, so a burst of fragments tumbles.
        float spin = static_cast<float>(i % 7) * 0.9f + p.age * (2.0f + static_cast<float>(i % 3));
        out.push_back(Billboard{{p.position.x, p.position.y, p.position.z},
                                p.size,
                                {p.color.r, p.color.g, p.color.b, p.color.a},
                                spin});
    }
}

engine::Canvas* CanvasOf(const engine::ParticleSystem& system) {
    engine::Canvas* root = nullptr;
    // The walk goes on past the first canvas, so the outermost one wins when canvases are nested.
    for (engine::SceneObject* o = &system.sceneObject(); o != nullptr; o = o->parent()) {
        if (auto* canvas = o->GetComponent<engine::Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

}  // namespace platform
