#pragma once

#include <cstdint>
#include <iosfwd>

namespace platform {

/// What one frame cost: draw calls of each pass and the frame's real time.
struct FrameCost {
    int sceneDrawCalls = 0;
    int uiDrawCalls = 0;
    int instances = 0;
    int particles = 0;
    double frameSeconds = 0;
};

/// Collects frame costs and prints a line per second of real time (and at the end), for --stats.
class FrameStats {
  public:
    explicit FrameStats(std::ostream& out) : out_(out) {}

    void Add(int64_t frame, const FrameCost& cost, double now);
    /// Prints what is collected since the last line, if anything.
    void Flush(int64_t frame);

  private:
    std::ostream& out_;
    double windowStart_ = -1;
    int frames_ = 0;
    double totalSeconds_ = 0;
    double maxSeconds_ = 0;
    int maxSceneDrawCalls_ = 0;
    FrameCost last_;
};

}  // namespace platform
