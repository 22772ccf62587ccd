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
    ~InputPointerTest() override { Input::Reset(); }
    test::Harness world;
    engine::ScriptedPointer finger{3};
};

TEST_F(InputPointerTest, DownHeldUpFollowTheFedSamplesFrameByFrame) {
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
    float unitsPerPixel = 2 * 20 * std::tan(30 * engine::kDeg2Rad) / 1920;
    EXPECT_NEAR(Input::pointerDeltaX(), 100 * unitsPerPixel, 1e-5f);
    EXPECT_NEAR(Input::pointerDeltaY(), -40 * unitsPerPixel, 1e-5f);
    world.Step();
    EXPECT_EQ(Input::pointerDelta(), (Vec2{0, 0})) << "no movement, no delta";

    Input::SetDeltaScale(0.5f);
    finger.MoveBy({10, 0});
    world.Step();
    EXPECT_FLOAT_EQ(Input::pointerDeltaX(), 5) << "a fixed scale set by the platform";
}

TEST_F(InputPointerTest, MainCameraPrefersTheTaggedEnabledOne) {
    auto* first = world.scene().CreateObject("A")->AddComponent<engine::Camera>();
    auto* tagged = world.scene().CreateObject("B")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), first);
    tagged->sceneObject().SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), first);
}

}  // namespace
