#pragma once

#include <cstdint>

union SDL_Event;

namespace platform {

class SdlWindow;

/// Turns mouse and touch events into the engine's pointer samples: drawable pixels with the
/// origin at the lower left, the first finger down as the primary pointer. Touches also arrive
/// from SDL as synthetic mouse events; those are skipped so a tap counts once.
class PointerFeeder {
  public:
    explicit PointerFeeder(const SdlWindow& window) : window_(window) {}

    /// True when the event was a pointer event.
    bool Handle(const SDL_Event& event);

  private:
    void FeedMouse(int x, int y, bool pressed);
    void FeedFinger(float x, float y, bool pressed, int64_t finger);

    const SdlWindow& window_;
    bool mousePressed_ = false;
    int64_t primaryFinger_ = -1;
    bool fingerDown_ = false;
};

}  // namespace platform
