#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerSample.h"

namespace engine {

class Scene;

/// The primary pointer (mouse button 1 or the first touch) as of the current frame.
///
/// The platform feeds samples with Feed() as they arrive; at the start of each frame the input
/// system folds those fed since the last frame into this frame's state: down / up when the
/// button went down / up during them (both for a tap within one frame), held when the last
/// sample is pressed, and the position of the last one. A frame without samples keeps the
/// previous state (still held, no delta).
///
/// Delta: the pointer's movement this frame in world units. By default it follows the main
/// camera: the last and the current pointer positions are cast onto the plane z = 0 (the board)
/// and the delta is the step between the two points, so that an object on that plane moved by the
/// delta stays under the finger however the camera is tilted. Where the plane is edge-on or
/// behind the camera, it is the movement in pixels times deltaScale() (world units per pixel
/// straight ahead). A platform may fix the scale instead. The frame in which a press begins has
/// no delta (a touch jumps there).
class Input {
  public:
    static void Feed(const PointerSample& sample);

    static bool PrimaryDown() { return down_; }
    static bool PrimaryHeld() { return held_; }
    static bool PrimaryUp() { return up_; }
    /// This frame's release was made by the platform, not by the player: it clicks nothing.
    static bool PrimaryCancelled() { return cancelled_; }
    static Vec2 pointerPosition() { return position_; }
    /// Movement this frame in world units (see the class comment).
    static Vec2 pointerDelta() { return followCamera_ ? boardDelta_ : rawDelta_ * deltaScale_; }
    static float pointerDeltaX() { return pointerDelta().x; }
    static float pointerDeltaY() { return pointerDelta().y; }
    /// Movement this frame in pixels.
    static Vec2 rawPointerDelta() { return rawDelta_; }

    /// Finger id of the first touch (-1 for a mouse, or when nothing has touched yet).
    static int FirstTouchFingerId() { return fingerId_; }
    /// Whether the pointer (of that finger; -1 = the mouse or any) is over a UI graphic that takes the
    /// pointer.
    static bool IsPointerOverUI(int fingerId = -1);

    /// Fixes world units per pixel; a scale of 0 or below returns to following the main camera.
    static void SetDeltaScale(float unitsPerPixel);
    static float deltaScale() { return deltaScale_; }
    static bool deltaScaleFollowsCamera() { return followCamera_; }
    /// The plane on which the camera-following delta is measured (default z = 0).
    static void SetDeltaPlaneZ(float z) { planeZ_ = z; }

    /// Called by the input system at the start of each frame.
    static void BeginFrame(Scene& scene);
    /// Back to no pointer (a new scene); the delta scale settings stay.
    static void ResetPointer();
    /// Back to no pointer and the default delta scale.
    static void Reset();

  private:
    static void RefreshScale();
    /// The step on the delta plane between two pointer positions, seen through the main camera.
    static Vec2 BoardDelta(Vec2 from, Vec2 to);

    static inline bool down_ = false;
    static inline bool held_ = false;
    static inline bool up_ = false;
    static inline bool cancelled_ = false;
    static inline Vec2 position_{};
    static inline Vec2 rawDelta_{};
    static inline Vec2 boardDelta_{};
    static inline int fingerId_ = -1;
    static inline float deltaScale_ = 1;
    static inline bool followCamera_ = true;
    static inline float planeZ_ = 0;
};

}  // namespace engine
