/*
 * Drives grid animation in a small scene at 0.05 s frames and measures where the grid ends up. A
 * test builds a grid from a hand-made record, sends DoAnim, RestoreAnim or StopAnim, steps the
 * harness and reads x or the z angle. Send steps one frame itself, so a reading can lie a frame
 * past the nominal time, which the tolerances allow for. Stop is expected to put the grid back to
 * its start, Restore to freeze it where it is.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/Facade.h"
#include "framework/GameConstants.h"
#include "gameplay/Check.h"
#include "support/Harness.h"

using namespace zentik::framework;

namespace {

// Tweens started in a frame advance in that frame, so a measurement may be one frame ahead.
constexpr float kFrame = 3 * 0.05f + 1e-3f;
// 45 is the speed in degrees per second of the turn under test, 90 degrees in 2 s, so one frame
// adds 2.25.
constexpr float kFrameAngle = 45 * 0.05f + 1e-3f;

class SenderComponent : public engine::Component {};

class CheckTest : public ::testing::Test {
  protected:
    CheckTest() : world(0.05f) {}

    Check* MakeGrid(GridData data) {
        auto* obj = world.scene().CreateObject("Grids");
        // The start is at x 1 rather than 0, so a grid that was put back differs from one that was
        // zeroed.
        obj->transform().SetLocalPosition({1, 2, 0});
        auto* check = obj->AddComponent<Check>();
        check->data = std::make_shared<const GridData>(std::move(data));
        return check;
    }
    /// Sends from inside a frame, as the game always does, so tweens and routines start together.
    void Send(const char* name) {
        // Copied into the lambda, which runs later, during world.Step().
        std::string n = name;
        sender->Invoke("send", 0, [n] { Facade::getInstance().SendNotification(n); });
        world.Step();
    }
    float X(Check* c) { return c->transform().localPosition().x; }
    float Angle(Check* c) { return c->transform().localEulerAngles().z; }

    test::Harness world;
    engine::Component* sender = world.scene().CreateObject("Sender")->AddComponent<SenderComponent>();
};

GridData Turning(float angle, float duration) {
    GridData g;
    g.animType = AnimType::Anim;
    g.angle = angle;
    g.rotateDuration = duration;
    g.rotateEase = 1;
    g.rotateLoopType = 2;
    return g;
}

GridData BackAndForth(bool isAlone) {
    GridData g;
    g.animType = AnimType::Anim;
    // Relative steps of 1 s at 3 units per second: from x 1 to 4 and back to 1, after a 0.5 s
    // delay. With isAlone the first step is an entry made once, so what repeats is the -3 step.
    g.movePath = {{3, 0, 0}, {-3, 0, 0}};
    g.moveDuration = {1, 1};
    g.moveDelay = 0.5f;
    g.moveEase = 1;
    g.isAlone = isAlone;
    return g;
}

TEST_F(CheckTest, IdleGridIgnoresAllThree) {
    auto* check = MakeGrid(GridData{});
    for (const char* name : {Notifications::DoAnim, Notifications::RestoreAnim, Notifications::StopAnim}) {
        Send(name);
        world.StepSeconds(0.5f);
    }
    EXPECT_FALSE(check->hasAnim);
    EXPECT_FLOAT_EQ(X(check), 1);
}

TEST_F(CheckTest, IncrementalRotationKeepsAddingAndRestoreOrStopDecideWhereItStays) {
    auto* check = MakeGrid(Turning(90, 2));
    Send(Notifications::DoAnim);
    world.StepSeconds(2);
    EXPECT_NEAR(Angle(check), 90, kFrameAngle);
    world.StepSeconds(2);
    EXPECT_NEAR(Angle(check), 180, kFrameAngle);
    world.StepSeconds(1);
    Send(Notifications::RestoreAnim);
    // Five seconds at 45 degrees per second give 225; restoring must hold that angle, while
    // stopping returns to 0.
    float frozen = Angle(check);
    EXPECT_NEAR(frozen, 225, kFrameAngle);
    world.StepSeconds(1);
    EXPECT_NEAR(Angle(check), frozen, 1e-3);
    Send(Notifications::StopAnim);
    EXPECT_NEAR(Angle(check), 0, 1e-3) << "back to the angle at start";
}

TEST_F(CheckTest, PathWaitsItsDelayThenGoesBackAndForth) {
    auto* check = MakeGrid(BackAndForth(false));
    Send(Notifications::DoAnim);
    world.StepSeconds(0.45f);
    EXPECT_NEAR(X(check), 1, kFrame) << "waits its delay";
    world.StepSeconds(1.05f);
    EXPECT_NEAR(X(check), 4, kFrame);
    world.StepSeconds(1);
    EXPECT_NEAR(X(check), 1, kFrame);
    world.StepSeconds(1);
    EXPECT_NEAR(X(check), 4, kFrame) << "no delay after the first cycle";
    float phase = X(check);
    // Ten seconds are five whole cycles of 2 s, so the tolerance can be far tighter than a frame.
    world.StepSeconds(10);
    EXPECT_NEAR(X(check), phase, 1e-3) << "whole cycles later the grid is where it was: no drift";
}

TEST_F(CheckTest, EntryMoveIsMadeOnceThenOnlyTheRestRepeats) {
    auto* check = MakeGrid(BackAndForth(true));
    Send(Notifications::DoAnim);
    world.StepSeconds(1.5f);
    EXPECT_NEAR(X(check), 4, kFrame);
    world.StepSeconds(1);
    EXPECT_NEAR(X(check), 1, kFrame);
    world.StepSeconds(1);
    EXPECT_NEAR(X(check), -2, kFrame) << "drifts by -3 per cycle";
    EXPECT_FALSE(check->isAlone);
}

TEST_F(CheckTest, StopPutsBackAndDoAnimStartsOverWithTheEntryMove) {
    auto* check = MakeGrid(BackAndForth(true));
    Send(Notifications::DoAnim);
    // Half way through the step back, near x 2.5, so the return to 1 is a real move.
    world.StepSeconds(2.0f);
    Send(Notifications::StopAnim);
    EXPECT_NEAR(X(check), 1, 1e-4);
    Send(Notifications::DoAnim);
    world.StepSeconds(1.5f);
    EXPECT_NEAR(X(check), 4, kFrame);
}

TEST_F(CheckTest, RestoreThenDoAnimSavesTheFrozenPlacement) {
    auto* check = MakeGrid(BackAndForth(false));
    Send(Notifications::DoAnim);
    world.StepSeconds(1.0f);
    Send(Notifications::RestoreAnim);
    float frozen = X(check);
    Send(Notifications::DoAnim);
    // The new animation is still in its 0.5 s delay, so pos holds the placement saved at about x
    // 2.5, not the original 1.
    EXPECT_NEAR(check->pos.x, frozen, kFrame);
}

TEST_F(CheckTest, DegenerateRecordsNeverStallAFrame) {
    GridData single = BackAndForth(true);
    single.movePath = {{2, 0, 0}};
    single.moveDuration = {0.5f};
    auto* entryOnly = MakeGrid(single);
    auto* still = MakeGrid(Turning(90, 0));
    GridData zeroSteps = BackAndForth(false);
    // Two steps of no duration make a cycle of no length; getting to the end of StepSeconds is
    // what this grid is checked for.
    zeroSteps.moveDuration = {0, 0};
    MakeGrid(zeroSteps);
    Send(Notifications::DoAnim);
    world.StepSeconds(3);
    EXPECT_NEAR(X(entryOnly), 3, kFrame) << "rests after its only step";
    EXPECT_NEAR(Angle(still), 0, 1e-3) << "a turn of no duration keeps its angle";
}

}  // namespace
