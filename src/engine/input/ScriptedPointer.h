#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerSample.h"

namespace engine {

/// Drives the pointer through the real input path, for tests and the auto-player: each call
/// feeds one sample that the next frame picks up. Positions are screen pixels, origin lower-left.
class ScriptedPointer {
  public:
    explicit ScriptedPointer(int fingerId = 0) : fingerId_(fingerId) {}

    void Press(Vec2 position);
    void MoveTo(Vec2 position);
    void MoveBy(Vec2 delta) { MoveTo(position_ + delta); }
    void Release();
    /// Press and release at one point before the next frame: a tap.
    void Tap(Vec2 position);

    Vec2 position() const { return position_; }
    bool pressed() const { return pressed_; }

  private:
    void Send();

    int fingerId_;
    Vec2 position_{};
    bool pressed_ = false;
};

}  // namespace engine
