#pragma once

namespace zentik {

/// Strengths of impact feedback of a tap engine.
enum class TapEngineImpactType { LIGHT = 0, MIDIUM = 1, HEAVY = 2 };

}  // namespace zentik
