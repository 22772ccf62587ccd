/*
 * Drives a ScriptedPointer through the harness and checks what the static Input reports after each
 * frame: button states, finger id and movement. A gesture is queued on the finger first and
 * becomes visible in Input after world.Step(). Movement is expected in board units, on the plane z
 * = 0 as seen by the main camera, with a single scale as the fallback when that plane cannot be
 * hit and as an override when one is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "support/Harness.h"

namespace {

using engine::Input;
using engine::Vec2;

class InputPointerTest : public ::testing::Test {
  protected:
    // Input is static and would carry its state and delta scale into the next test. This body runs
    // before the members are destroyed, so the world and finger still exist during the reset.
    ~InputPointerTest() override { Input::Reset(); }
    test::Harness world;
    engine::ScriptedPointer finger{3};
};

TEST_F(InputPointerTest, DownHeldUpFollowTheFedSamplesFrameByFrame) {
    // Down and up hold for one frame each, while held lasts from the press until the release. A
    // tap presses and releases within one frame, so it gives down and up together and is never
    // seen as held.
    struct Frame {
        int action;  // 0 nothing, 1 press, 2 move, 3 release, 4 tap
        bool down, held, up;
    } frames[] = {{0, false, false, false}, {1, true, true, false},  {2, false, true, false},
                  {0, false, true, false},  {3, false, false, true}, {4, true, false, true}};
    for (const auto& f : frames) {
        if (f.action == 1) {
            finger.Press({100, 100});
        } else if (f.action == 2) {
            finger.MoveBy({10, 0});
        } else if (f.action == 3) {
            finger.Release();
        } else if (f.action == 4) {
            finger.Tap({50, 50});
        }
        world.Step();
        EXPECT_EQ(Input::PrimaryDown(), f.down) << "action " << f.action;
        EXPECT_EQ(Input::PrimaryHeld(), f.held) << "action " << f.action;
        EXPECT_EQ(Input::PrimaryUp(), f.up) << "action " << f.action;
    }
    // The finger has already been lifted by the tap, yet its id is still reported for this frame.
    EXPECT_EQ(Input::FirstTouchFingerId(), 3);
}

TEST_F(InputPointerTest, DeltaFollowsTheFingerOnTheBoardPlane) {
    auto* cam = world.scene().CreateObject("Camera")->AddComponent<engine::Camera>();
    cam->sceneObject().SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -20});
    finger.Press({500, 500});
    world.Step();
    EXPECT_EQ(Input::pointerDelta(), (Vec2{0, 0})) << "the frame of the press has no delta";
    finger.MoveBy({100, -40});
    world.Step();
    // The camera is 20 units from the plane, so the visible height is 2 * 20 * tan(30°), about
    // 23.09 units. Spread over 1920 pixels that is about 0.01203 units per pixel, and the 100
    // pixel move gives about 1.203.
    float unitsPerPixel = 2 * 20 * std::tan(30 * engine::kDeg2Rad) / 1920;
    EXPECT_NEAR(Input::pointerDeltaX(), 100 * unitsPerPixel, 1e-5f);
    EXPECT_NEAR(Input::pointerDeltaY(), -40 * unitsPerPixel, 1e-5f);
    world.Step();
    EXPECT_EQ(Input::pointerDelta(), (Vec2{0, 0})) << "no movement, no delta";

    // Once set, the fixed scale replaces the camera's projection although the camera can still see
    // the board: 10 pixels * 0.5 = 5.
    Input::SetDeltaScale(0.5f);
    finger.MoveBy({10, 0});
    world.Step();
    EXPECT_FLOAT_EQ(Input::pointerDeltaX(), 5) << "a fixed scale set by the platform";
}

// The game's camera: tilted towards the top of the board, so a pixel covers more of the board
// near the top of the screen than near the bottom.
engine::Camera* AddTiltedCamera(engine::Scene& scene) {
    auto* obj = scene.CreateObject("Main Camera");
    obj->SetTag("MainCamera");
    obj->transform().SetPosition({0, -9, -37});
    obj->transform().SetEulerAngles({-13, 0, 0});
    auto* cam = obj->AddComponent<engine::Camera>();
    cam->fieldOfView = 62;
    return cam;
}

TEST_F(InputPointerTest, DeltaKeepsTheBoardPointUnderTheFingerOnATiltedCamera) {
    engine::Camera* cam = AddTiltedCamera(world.scene());
    struct Drag {
        const char* where;
        Vec2 from, by;
    } drags[] = {{"up the middle", {540, 960}, {0, 120}},
                 {"down near the bottom", {540, 300}, {0, -90}},
                 {"sideways near the top", {200, 1700}, {150, 0}},
                 {"diagonal from a corner", {1000, 200}, {-80, 60}}};
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.where);
        finger.Press(d.from);
        world.Step();
        EXPECT_EQ(Input::pointerDelta(), (Vec2{0, 0})) << "the frame of the press has no delta";
        // The board point under the finger at the press is kept, so that the reported delta can be
        // added to it and projected back. For the first drag the result must land on (540, 960 +
        // 120) = (540, 1080).
        auto start = cam->ScreenToPlane(d.from, 0);
        ASSERT_TRUE(start.has_value());
        finger.MoveBy(d.by);
        world.Step();
        Vec2 delta = Input::pointerDelta();
        EXPECT_FLOAT_EQ(Input::pointerDeltaX(), delta.x);
        EXPECT_FLOAT_EQ(Input::pointerDeltaY(), delta.y);
        engine::Vec3 moved = cam->WorldToScreenPoint(*start + engine::Vec3{delta.x, delta.y, 0});
        EXPECT_NEAR(moved.x, d.from.x + d.by.x, 0.05f);
        EXPECT_NEAR(moved.y, d.from.y + d.by.y, 0.05f);
        // Releasing lets the next drag begin with a fresh press, whose first frame has no delta.
        finger.Release();
        world.Step();
    }
    // One scale for both axes would leave a vertical drag short by the tilt's cosine and more.
    finger.Press({540, 960});
    world.Step();
    finger.MoveBy({0, 100});
    world.Step();
    EXPECT_GT(Input::pointerDeltaY(), 100 * Input::deltaScale() * 1.01f);
}

TEST_F(InputPointerTest, DeltaFallsBackToTheScaleWhenTheBoardCannotBeSeen) {
    struct View {
        // In the first view the middle ray runs parallel to the plane z = 0; in the second the
        // camera stands at z = 20 looking along +z, away from it. Neither ray meets the board, so
        // the delta comes from pixels times deltaScale().
        const char* what;
        engine::Vec3 position, euler;
    } views[] = {{"edge-on", {0, -30, -1}, {-90, 0, 0}}, {"board behind", {0, 0, 20}, {0, 0, 0}}};
    auto* obj = world.scene().CreateObject("Camera");
    obj->SetTag("MainCamera");
    auto* cam = obj->AddComponent<engine::Camera>();
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        obj->transform().SetPosition(v.position);
        obj->transform().SetEulerAngles(v.euler);
        EXPECT_FALSE(cam->ScreenToPlane({540, 960}, 0).has_value());
        finger.Press({540, 960});
        world.Step();
        finger.MoveBy({30, -20});
        world.Step();
        EXPECT_GT(Input::deltaScale(), 0);
        EXPECT_FLOAT_EQ(Input::pointerDeltaX(), 30 * Input::deltaScale());
        EXPECT_FLOAT_EQ(Input::pointerDeltaY(), -20 * Input::deltaScale());
        finger.Release();
        world.Step();
    }
}

TEST_F(InputPointerTest, APressFarFromTheLastReleaseHasNoDelta) {
    AddTiltedCamera(world.scene());
    finger.Press({100, 100});
    world.Step();
    finger.Release();
    world.Step();
    // Measured from the last release this press would be a jump of (800, 1400) pixels. It must
    // start from its own position instead.
    finger.Press({900, 1500});
    world.Step();
    EXPECT_EQ(Input::pointerDelta(), (Vec2{0, 0}));
    EXPECT_EQ(Input::rawPointerDelta(), (Vec2{0, 0}));
    Input::SetDeltaScale(0.5f);
    EXPECT_EQ(Input::pointerDelta(), (Vec2{0, 0})) << "nor with a fixed scale";
}

TEST_F(InputPointerTest, MainCameraPrefersTheTaggedEnabledOne) {
    auto* first = world.scene().CreateObject("A")->AddComponent<engine::Camera>();
    auto* tagged = world.scene().CreateObject("B")->AddComponent<engine::Camera>();
    // With no tagged camera any enabled one will do. The later checks change the tag and the
    // enabled state without stepping, so main() must see both at once.
    EXPECT_EQ(engine::Camera::main(), first);
    tagged->sceneObject().SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), first);
}

}  // namespace
