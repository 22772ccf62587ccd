/*
 * Finds a spot where a touch meets no control, by testing the wished point and then rings of
 * growing radius around it against the edge margins and a UI raycast.
 */
#include "app/bot/TouchArea.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/ui/UIEventSystem.h"

namespace app {

namespace {
/// Shares of the screen kept clear at each edge (a thumb does not work at the very rim).
constexpr float kSideMargin = 0.06f;
constexpr float kBottomMargin = 0.04f;
constexpr float kTopMargin = 0.1f;
constexpr float kSearchStep = 40;
constexpr float kSearchReach = 800;
constexpr int kSearchDirections = 16;

engine::Vec2 ScreenSize() {
    if (!engine::Platform::HasCurrent()) {
        return {1080, 1920};
    }
    const auto& platform = engine::Platform::Current();
    return {static_cast<float>(platform.screenWidth()), static_cast<float>(platform.screenHeight())};
}

// y runs upwards here, so the bottom margin bounds its low end. On 1080 by 1920 the accepted range
// is x 64.8 to 1015.2 and y 76.8 to 1728.
bool OnScreen(engine::Vec2 p) {
    engine::Vec2 size = ScreenSize();
    return p.x >= size.x * kSideMargin && p.x <= size.x * (1 - kSideMargin) &&
           p.y >= size.y * kBottomMargin && p.y <= size.y * (1 - kTopMargin);
}
}  // namespace

bool TouchArea::Free(engine::Scene& scene, engine::Vec2 point) {
    return OnScreen(point) && engine::UIEventSystem::RaycastTop(scene, point) == nullptr;
}

engine::Vec2 TouchArea::NearestFree(engine::Scene& scene, engine::Vec2 wish) {
    if (Free(scene, wish)) {
        return wish;
    }
    // At most twenty rings of sixteen points, 320 raycasts at worst. The first hit wins, so the
    // answer is nearest to within the ring spacing, not exactly.
    for (float radius = kSearchStep; radius <= kSearchReach; radius += kSearchStep) {
        for (int i = 0; i < kSearchDirections; ++i) {
            float angle = 2 * engine::kPi * static_cast<float>(i) / kSearchDirections;
            engine::Vec2 p = wish + engine::Vec2{std::cos(angle), std::sin(angle)} * radius;
            if (Free(scene, p)) {
                return p;
            }
        }
    }
    // The fallback drops the margins and the control test, so its result need not pass Free.
    engine::Vec2 size = ScreenSize();
    return {std::clamp(wish.x, 0.0f, size.x), std::clamp(wish.y, 0.0f, size.y)};
}

}  // namespace app
