#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/demo/DemoEater.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "support/Harness.h"

namespace {

struct FollowCase {
    float cameraTilt;  // degrees about x; 0 looks straight at the board
    const char* name;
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

    // The delta is measured on the board plane, so a tilted board follows vertically too.
    EXPECT_NEAR(after.x - before.x, 40, 0.5f);
    EXPECT_NEAR(after.y - before.y, 30, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(CameraTilts, DemoPointerFollowTest,
                         ::testing::Values(FollowCase{0, "StraightAtTheBoard"}, FollowCase{26, "Tilted"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
