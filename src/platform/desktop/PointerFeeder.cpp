/*
 * Translates SDL mouse and touch events into samples for engine::Input. Handle tracks which press
 * is live and passes positions to FeedMouse or FeedFinger, which remember them, scale them to
 * drawable pixels and flip y. CancelPress ends a live press at the remembered position with a
 * cancelled sample.
 */
#include "platform/desktop/PointerFeeder.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "platform/desktop/SdlWindow.h"

namespace platform {

bool PointerFeeder::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons and touch-made mouse events yield no sample, yet still return true
            // because they are pointer events.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return true;
            }
            mousePressed_ = event.type == SDL_MOUSEBUTTONDOWN;
            FeedMouse(event.button.x, event.button.y, mousePressed_);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                FeedMouse(event.motion.x, event.motion.y, mousePressed_);
            }
            return true;
        case SDL_FINGERDOWN:
            // Further fingers are ignored while one is down. They do not take over when it lifts
            // either; only a new touch starts the next press.
            if (!fingerDown_) {
                fingerDown_ = true;
                primaryFinger_ = event.tfinger.fingerId;
                FeedFinger(event.tfinger.x, event.tfinger.y, true, primaryFinger_);
            }
            return true;
        case SDL_FINGERMOTION:
            if (fingerDown_ && event.tfinger.fingerId == primaryFinger_) {
                FeedFinger(event.tfinger.x, event.tfinger.y, true, primaryFinger_);
            }
            return true;
        case SDL_FINGERUP:
            if (fingerDown_ && event.tfinger.fingerId == primaryFinger_) {
                FeedFinger(event.tfinger.x, event.tfinger.y, false, primaryFinger_);
                fingerDown_ = false;
            }
            return true;
        default:
            return false;
    }
}

void PointerFeeder::CancelPress() {
    if (mousePressed_) {
        mousePressed_ = false;
        FeedMouse(mouseX_, mouseY_, false, true);
    }
    if (fingerDown_) {
        // With the flag cleared, later motion or lift events of this finger are dropped, so the
        // press ends only once.
        fingerDown_ = false;
        FeedFinger(fingerX_, fingerY_, false, primaryFinger_, true);
    }
}

void PointerFeeder::FeedMouse(int x, int y, bool pressed, bool cancelled) {
    mouseX_ = x;
    mouseY_ = y;
    // Mouse coordinates are window points; the engine measures in drawable pixels.
    float sx = window_.width() > 0 ? static_cast<float>(window_.drawableWidth()) / window_.width() : 1.0f;
    // A window height of 0 falls back to a scale of 1 instead of dividing by zero, as for the
    // width above.
    float sy = window_.height() > 0 ? static_cast<float>(window_.drawableHeight()) / window_.height() : 1.0f;
    engine::PointerSample sample;
    // SDL's y grows downwards, so it is flipped in window points before scaling. With an 800x600
    // window and a 1600x1200 drawable, (100, 50) becomes (200, 1100).
    sample.position = {static_cast<float>(x) * sx, static_cast<float>(window_.height() - y) * sy};
    sample.pressed = pressed;
    sample.fingerId = -1;
    sample.cancelled = cancelled;
    engine::Input::Feed(sample);
}

void PointerFeeder::FeedFinger(float x, float y, bool pressed, int64_t finger, bool cancelled) {
    fingerX_ = x;
    fingerY_ = y;
    engine::PointerSample sample;
    // SDL gives finger positions as fractions of the window, so no point-to-pixel scale is needed:
    // (0.25, 0.25) on a 1600x1200 drawable becomes (400, 900).
    sample.position = {x * static_cast<float>(window_.drawableWidth()),
                       (1.0f - y) * static_cast<float>(window_.drawableHeight())};
    sample.pressed = pressed;
    // Keeping the low 31 bits makes the id fit an int and never negative, so it cannot equal the
    // mouse's -1. Matching in Handle uses the full 64-bit id.
    sample.fingerId = static_cast<int>(finger & 0x7fffffff);
    sample.cancelled = cancelled;
    engine::Input::Feed(sample);
}

}  // namespace platform
