#include "app/bot/FingerGain.h"

#include <algorithm>

#include "app/bot/BotGeometry.h"

namespace app {

namespace {
/// Drags shorter than this teach nothing (rounding).
constexpr float kShortestDrag = 2.0f;
/// Share of each new reading in the estimate.
constexpr float kLearning = 0.3f;
/// The feel never strays further than this from the first guess.
constexpr float kLowest = 0.2f;
constexpr float kHighest = 5.0f;
}  // namespace

void FingerGain::Start(float unitsPerPixel) {
    if (unitsPerPixel > 0) {
        guess_ = unitsPerPixel;
        unitsPerPixel_ = unitsPerPixel;
    }
}

void FingerGain::Observe(engine::Vec2 pixels, engine::Vec2 moved) {
    float length = pixels.Length();
    if (length < kShortestDrag) {
        return;
    }
    float reading = geometry::Dot(moved, pixels) / (length * length);
    // No movement at all means the drag did not take (not armed yet, or over a control).
    if (reading <= guess_ * kLowest) {
        return;
    }
    reading = std::min(reading, guess_ * kHighest);
    unitsPerPixel_ += (reading - unitsPerPixel_) * kLearning;
}

}  // namespace app
