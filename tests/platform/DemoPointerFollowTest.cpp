#include <gtest/gtest.h>

#include <cmath>

#include "app/demo/DemoEater.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "support/Harness.h"

namespace {

struct FollowCase {
    float cameraTilt;  // degrees about x; 0 looks straight at the board
    bool verticalExact;
};

class DemoPointerFollowTest : public ::testing::TestWithParam<FollowCase> {};

// Moving the pointer by some pixels moves the eater, on the board plane, by the same pixels on
// screen: a move speed of 1 follows the finger.
TEST_P(DemoPointerFollowTest, EaterStaysUnderTheFinger) {
    test::Harness world;
    auto* cameraObject = world.scene().CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, -40 * std::sin(GetParam().cameraTilt * engine::kDeg2Rad),
                                           -40 * std::cos(GetParam().cameraTilt * engine::kDeg2Rad)});
    cameraObject->transform().SetEulerAngles({-GetParam().cameraTilt, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* eater = world.scene().CreateObject("Eater")->AddComponent<DemoEater>();
    eater->spinSeconds = 0;
    eater->wanderRadius = {0, 0};

    world.Step();
    engine::ScriptedPointer finger;
    finger.Press({540, 960});
    world.Step();
    engine::Vec3 before = camera->WorldToScreenPoint(eater->transform().position());
    finger.MoveBy({40, 30});
    world.Step();
    engine::Vec3 after = camera->WorldToScreenPoint(eater->transform().position());

    EXPECT_NEAR(after.x - before.x, 40, 0.5f);
    if (GetParam().verticalExact) {
        EXPECT_NEAR(after.y - before.y, 30, 0.5f);
    } else {
        // One scale serves both axes: on a tilted board a vertical drag is foreshortened.
        EXPECT_NEAR(after.y - before.y, 30 * std::cos(GetParam().cameraTilt * engine::kDeg2Rad), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(CameraTilts, DemoPointerFollowTest,
                         ::testing::Values(FollowCase{0, true}, FollowCase{26, false}), [](const auto& info) {
                             return info.param.verticalExact ? "StraightAtTheBoard" : "Tilted";
                         });

}  // namespace
