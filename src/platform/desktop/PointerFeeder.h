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
    /// Ends a press the window will never see released (focus lost, minimised, page hidden): the
    /// game hears a release that clicks nothing, so no button stays held.
    void CancelPress();

  private:
    void FeedMouse(int x, int y, bool pressed, bool cancelled = false);
    void FeedFinger(float x, float y, bool pressed, int64_t finger, bool cancelled = false);

    const SdlWindow& window_;
    bool mousePressed_ = false;
    int mouseX_ = 0;
    int mouseY_ = 0;
    float fingerX_ = 0;
    float fingerY_ = 0;
    int64_t primaryFinger_ = -1;
    bool fingerDown_ = false;
};

}  // namespace platform
