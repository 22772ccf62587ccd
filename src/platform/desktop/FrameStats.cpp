/*
 * Gathers frame costs until a second has passed, then prints one line and starts afresh. Totals
 * and maxima cover that whole interval, while the mesh, particle and current draw call counts are
 * those of its last frame.
 */
#include "platform/desktop/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace platform {

void FrameStats::Add(int64_t frame, const FrameCost& cost, double now) {
    if (windowStart_ < 0) {
        windowStart_ = now;
    }
    ++frames_;
    totalSeconds_ += cost.frameSeconds;
    maxSeconds_ = std::max(maxSeconds_, cost.frameSeconds);
    maxSceneDrawCalls_ = std::max(maxSceneDrawCalls_, cost.sceneDrawCalls);
    last_ = cost;
    if (now - windowStart_ >= 1.0) {
        Flush(frame);
        // Restarting from now rather than adding a second means a long gap yields one line, not a
        // burst.
        windowStart_ = now;
    }
}

void FrameStats::Flush(int64_t frame) {
    if (frames_ == 0) {
        return;
    }
    char line[256];
    std::snprintf(
        line, sizeof(line),
        "stats: frame %lld: 3D pass %d draw calls (max %d) for %d meshes and %d particles, UI pass %d "
        "draw calls, frame time %.2f ms (max %.2f) over %d frames\n",
        static_cast<long long>(frame), last_.sceneDrawCalls, maxSceneDrawCalls_, last_.instances,
        last_.particles, last_.uiDrawCalls, totalSeconds_ / frames_ * 1000.0, maxSeconds_ * 1000.0, frames_);
    out_ << line << std::flush;
    frames_ = 0;
    totalSeconds_ = 0;
    maxSeconds_ = 0;
    maxSceneDrawCalls_ = 0;
}

}  // namespace platform
