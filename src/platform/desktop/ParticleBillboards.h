#pragma once

#include <vector>

#include "platform/desktop/BillboardPipeline.h"

namespace engine {
class Canvas;
class ParticleSystem;
}  // namespace engine

namespace platform {

/// The particles of a system as camera-facing squares, appended to `out`.
void AppendBillboards(const engine::ParticleSystem& system, std::vector<Billboard>& out);

/// The root canvas whose tree holds the system, or null for a system of the 3D scene. A system in
/// a canvas's tree is drawn with that canvas, between the graphics before and after it.
engine::Canvas* CanvasOf(const engine::ParticleSystem& system);

}  // namespace platform
