/*
 * Drives tweens through a simulated world one frame at a time and compares the values they write
 * with numbers worked out by hand. Many tests share a fixture holding one scene object, its
 * transform and a completion counter; tests that need another frame length or a fresh world for
 * each case build their own harness. A typical test starts tweens on a transform or component,
 * steps the world, then reads the target, the handles and the counter. Values arrive as frames are
 * stepped, so expected results follow from frame length, delay, duration, easing and loop type
 * together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/ShakeRotationTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "support/Harness.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Quat;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

// An eighth of a second is exact in binary, so frame times add up without rounding.
constexpr float kFrame = 0.125f;

// The dot product of two unit quaternions is the cosine of half the angle between them, so a dot
// of 0.7071 gives 45 degrees, doubled to 90. The absolute value is needed because q and -q are the
// same rotation, and the cap at 1 keeps rounding from sending acos out of its domain and returning
// NaN. Full turns vanish in this measure: 405 degrees compares equal to 45.
float DegreesBetween(const Quat& a, const Quat& b) {
    float dot = std::fabs(Quat::Dot(a, b));
    return 2.0f * std::acos(std::fmin(dot, 1.0f)) * engine::kRad2Deg;
}

// A tolerance of 0 demands the exact value, which suits end positions that must be written without
// rounding.
void ExpectVecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are initialised in the order they are declared, so world must stay first: piece is
// created in its scene, and transform refers into piece. That reference is no longer usable once a
// test has destroyed piece.
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() : world(kFrame) {}

    engine::TweenManager& tweens() { return world.scene().System<engine::TweenManager>(); }

    test::Harness world;
    engine::SceneObject* piece = world.scene().CreateObject("Piece");
    engine::Transform& transform = piece->transform();
    int completions = 0;
    // Captures the fixture, so the same callback can be handed to several tweens and completions
    // gives their total.
    std::function<void()> countCompletion = [this] { ++completions; };
};

// Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75, hence 6 of 8 and -3 of -4. The end is
// compared with zero tolerance, and a further second of frames proves that completion is not
// reported again.
TEST_F(TweenTest, MovesOnTheDefaultCurveAndCompletesOnceAtTheEnd) {
    TweenHandle move = Tween::MoveLocal(transform, {8, 0, -4}, 1.0f).OnComplete(countCompletion);
    EXPECT_TRUE(move.IsActive());

    world.StepSeconds(0.5f);
    ExpectVecNear(transform.localPosition(), {6, 0, -3});  // out-quad: three quarters at half time
    EXPECT_EQ(completions, 0);

    world.StepSeconds(0.5f);
    ExpectVecNear(transform.localPosition(), {8, 0, -4}, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    world.StepSeconds(1.0f);
    EXPECT_EQ(completions, 1);
}

// Elapsed time counts from the end of the delay, and so does the start value. The tween begins at
// 0.5 s from the x of 2 set meanwhile, not from the 0 it had at creation, so it passes 3 half a
// second later and reaches 4 at 1.5 s.
TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartValueIsReadWhenItEnds) {
    Tween::MoveLocalX(transform, 4, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    world.StepSeconds(0.25f);
    EXPECT_EQ(transform.localPosition().x, 0);
    transform.SetLocalPosition({2, 7, 0});  // someone else moves it during the delay

    world.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 2);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 3);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 4);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 7) << "an axis move leaves the other axes alone";
}

// One row of the loop table: loops of -1 means endless, and loopCode is 0 for restart, 1 for yoyo
// and 2 for incremental. The value at is the time in seconds at which x is read.
struct LoopCase {
    const char* name;
    int loops;
    int loopCode;
    float at;
    float expectedX;
    bool stillActive;
};

// With one-second linear loops, 1.25 s lies a quarter into the second loop. Restart gives 0.25,
// yoyo runs back from 1 to 0.75, and incremental adds the finished loop for 1.25. A finite tween
// read exactly at its last second must rest on its final value and be inactive.
TEST(TweenLoopTest, RestartYoyoAndIncrementalLoopsOfAZeroToOneMove) {
    const LoopCase cases[] = {
        {"restart starts each loop from the start", 3, 0, 1.25f, 0.25f, true},
        {"restart ends on the end value", 3, 0, 3.0f, 1.0f, false},
        {"yoyo runs the second loop backwards", 2, 1, 1.25f, 0.75f, true},
        {"yoyo with an even count returns to the start", 2, 1, 2.0f, 0.0f, false},
        {"yoyo with an odd count ends on the end value", 3, 1, 3.0f, 1.0f, false},
        {"incremental continues from the last end", 3, 2, 1.25f, 1.25f, true},
        {"incremental adds the change every loop", 3, 2, 3.0f, 3.0f, false},
        {"endless incremental keeps adding", -1, 2, 10.5f, 10.5f, true},
        {"endless yoyo keeps alternating", -1, 1, 10.5f, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps the mover and tween of one case out of the next.
        test::Harness world(kFrame);
        auto& t = world.scene().CreateObject("Mover")->transform();
        TweenHandle move = Tween::MoveLocalX(t, 1, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.loopCode);
        world.StepSeconds(c.at);
        EXPECT_NEAR(t.localPosition().x, c.expectedX, 1e-5f);
        EXPECT_EQ(move.IsActive(), c.stillActive);
    }
}

// The single 3.5 s frame covers three whole loops and half of a fourth: 3 * 2 + 1 = 7. Time left
// over after a loop has to carry on into the next ones, or the frame would lose distance.
TEST(TweenLoopTest, AFrameLongerThanSeveralLoopsEndsThemAll) {
    test::Harness world(3.5f);
    auto& t = world.scene().CreateObject("Mover")->transform();
    Tween::MoveLocalY(t, 2, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    world.Step();
    EXPECT_NEAR(t.localPosition().y, 7.0f, 1e-5f);
}

// Both objects turn 90 degrees per two-second loop and differ just in what a new loop starts from.
// After 3 s, one and a half loops are done: incremental stands at 90 + 45 = 135, while restart is
// back at 45.
TEST_F(TweenTest, EndlessIncrementalRotationKeepsAddingWhileRestartJumpsBack) {
    auto& grid = world.scene().CreateObject("Grid")->transform();
    Tween::RotateBy(transform, {0, 0, 90}, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Tween::RotateBy(grid, {0, 0, 90}, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);

    // The first number is a further step, not an absolute time, so the rows are read at 3, 5 and 9
    // s, always half way through a loop.
    const float checks[][3] = {{3, 135, 45}, {2, 225, 45}, {4, 405, 45}};  // {step, incremental, restart}
    for (const auto& check : checks) {
        world.StepSeconds(check[0]);
        SCOPED_TRACE(engine::Time::time());
        EXPECT_NEAR(DegreesBetween(transform.localRotation(), Quat::Euler({0, 0, check[1]})), 0, 0.05f);
        EXPECT_NEAR(DegreesBetween(grid.localRotation(), Quat::Euler({0, 0, check[2]})), 0, 0.05f);
    }
}

// Kill on a target ends its move, spin and scale together and returns how many it ended. The tween
// on the other object has to run on and supply the single completion, which shows that the kill is
// limited to its target.
TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    auto& other = world.scene().CreateObject("Other")->transform();
    TweenHandle spin = Tween::RotateBy(transform, {0, 0, 360}, 1.0f).SetLoops(-1, LoopType::Incremental);
    Tween::MoveLocal(transform, {4, 0, 0}, 1.0f).OnComplete(countCompletion);
    Tween::Scale(transform, 2.0f, 1.0f).OnComplete(countCompletion);
    Tween::MoveLocal(other, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(countCompletion);
    world.StepSeconds(0.5f);
    // Copied before the kill, so the exact comparisons below catch a jump to the end value as well
    // as further movement.
    Vec3 heldPosition = transform.localPosition();
    Quat heldRotation = transform.localRotation();

    EXPECT_EQ(Tween::Kill(transform), 3);
    EXPECT_FALSE(spin.IsActive());
    world.StepSeconds(1.0f);

    EXPECT_EQ(transform.localPosition(), heldPosition);
    EXPECT_EQ(transform.localRotation(), heldRotation);
    EXPECT_EQ(completions, 1) << "only the other object's tween completes";
    EXPECT_FLOAT_EQ(other.localPosition().x, 4);
}

// Killing through a handle affects one tween, where killing by target would end both. The y move
// lasts 1 s and the test runs 1.25 s, so it finishes while x stays where the kill left it.
TEST_F(TweenTest, KillingOneHandleLeavesTheOthersOfTheTargetRunning) {
    TweenHandle fade = Tween::MoveLocalX(transform, 1, 1.0f).SetLoops(-1, LoopType::Yoyo);
    TweenHandle move = Tween::MoveLocalY(transform, 4, 1.0f).OnComplete(countCompletion);
    world.StepSeconds(0.25f);
    fade.Kill();
    fade.Kill();  // a second kill finds nothing
    float heldX = transform.localPosition().x;
    world.StepSeconds(1.0f);
    EXPECT_EQ(transform.localPosition().x, heldX);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
}

// Out-quad at half time has covered three quarters of the way from 60 to 50, which gives 52.5. One
// target then loses a component alone and the other its whole object, and both tweens must end
// without calling their completion.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedMidwayStopsQuietly) {
    struct Lens : engine::Component {
        float fieldOfView = 60;
    };
    auto* camera = world.scene().CreateObject("Camera");
    auto* lens = camera->AddComponent<Lens>();
    int writes = 0;
    // The getter and setter hold a plain pointer to the component, so neither may run once it has
    // been destroyed. Counting writes shows when the calls stop.
    TweenHandle zoom = Tween::To(
                           *lens, [lens] { return lens->fieldOfView; },
                           [lens, &writes](float v) {
                               lens->fieldOfView = v;
                               ++writes;
                           },
                           50, 1.0f)
                           .OnComplete(countCompletion);
    TweenHandle move = Tween::MoveLocal(transform, {1, 1, 1}, 1.0f).OnComplete(countCompletion);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(lens->fieldOfView, 52.5f, 1e-4f);

    // Destroy is deferred: four frames have written so far, and the next frame still writes once
    // before the objects go, which makes five. The test touches neither lens nor transform after
    // the step that follows.
    engine::Destroy(lens);
    engine::Destroy(piece);
    world.StepSeconds(1.0f);

    EXPECT_EQ(writes, 5) << "destruction is carried out after the tweens of the frame that follows";
    EXPECT_FALSE(zoom.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().activeCount(), 0);
}

// Even with no duration, the value is not written when the tween is created but on the next frame.
// Endless loops of no length would fit into a frame without limit, so each frame counts as one
// loop: 1 + 2 frames bring y to 3.
TEST_F(TweenTest, ZeroDurationEndsOnTheNextFrameAndEndlessOnesAddOneLoopPerFrame) {
    Tween::MoveLocalX(transform, 5, 0.0f).OnComplete(countCompletion);
    auto& counter = world.scene().CreateObject("Counter")->transform();
    TweenHandle endless = Tween::MoveLocalY(counter, 1, 0.0f).SetLoops(-1, LoopType::Incremental);
    EXPECT_EQ(transform.localPosition().x, 0);

    world.Step();
    EXPECT_EQ(transform.localPosition().x, 5);
    EXPECT_EQ(completions, 1);
    world.Step(2);
    EXPECT_FLOAT_EQ(counter.localPosition().y, 3);
    EXPECT_TRUE(endless.IsActive());
}

// Four frames are 0.5 s of real time and no game time, so the menu tween gets half way while the
// other has not moved.
TEST_F(TweenTest, AStoppedTimeScaleHoldsGameTimeTweensButNotRealTimeOnes) {
    auto& menu = world.scene().CreateObject("Menu")->transform();
    Tween::MoveLocalX(transform, 1, 1.0f).SetEase(Ease::Linear);
    Tween::MoveLocalX(menu, 1, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    engine::Time::SetTimeScale(0);
    world.Step(4);
    EXPECT_EQ(transform.localPosition().x, 0);
    EXPECT_FLOAT_EQ(menu.localPosition().x, 0.5f);
}

// The knock-away of a collected piece: a whole move and two later y moves share the position;
// each frame the later-started tweens write last, so y hops and drops while x and z drift.
TEST_F(TweenTest, LaterStartedTweensWinOnAValueTheyShare) {
    transform.SetLocalPosition({1, 2, 3});
    // This move writes y as well, holding it at 2 until 1.5 s, so the y tweens must be started
    // after it to win. Its completion switches the object off in the same frame in which the drop
    // has to reach its end.
    Tween::MoveLocal(transform, {3, 2, -5}, 1.5f).OnComplete([this] { piece->SetActive(false); });
    Tween::MoveLocalY(transform, 3.5f, 0.25f).SetEase(Ease::InOutQuad);
    // The delay equals the length of the hop, so the drop reads its start of 3.5 when the hop
    // ends. It lasts until 0.25 + 1.25 = 1.5 s and finishes at 2 - 50 = -48.
    Tween::MoveLocalY(transform, 2 - 50.0f, 1.25f).SetEase(Ease::InQuad).SetDelay(0.25f);

    world.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 3.5f);
    world.StepSeconds(1.25f);
    ExpectVecNear(transform.localPosition(), {3, -48, -5});
    EXPECT_FALSE(piece->activeSelf());
}

// Deactivating the target neither pauses nor kills its tween: the end value and the completion
// still arrive on time.
TEST_F(TweenTest, TweensOfAnInactiveObjectKeepRunning) {
    Tween::MoveLocalX(transform, 2, 1.0f).OnComplete(countCompletion);
    piece->SetActive(false);
    world.StepSeconds(1.0f);
    EXPECT_EQ(transform.localPosition().x, 2);
    EXPECT_EQ(completions, 1);
}

// Walks a closed path by starting a tween, waiting as long as it lasts and noting where the object
// then stands. The four steps add up to zero, so a cycle should end where it began.
class Walker : public engine::Component {
  public:
    std::vector<Vec3> path{{2, 0, 0}, {0, 3, 0}, {-2, 0, 0}, {0, -3, 0}};
    std::vector<Vec3> reached;

    void Start() override { StartRoutine(Walk(2)); }

    engine::Routine Walk(int cycles) {
        for (int c = 0; c < cycles; ++c) {
            for (Vec3 step : path) {
                // The target is relative to the current position, so a leg read before its tween
                // had finished would shift all later corners.
                Tween::MoveLocal(transform(), transform().localPosition() + step, 0.5f)
                    .SetEase(Ease::InOutQuad);
                // The wait and the tween have equal length and start together. The routine must
                // resume after the tween has written its end value, or reached would record a
                // point short of the corner.
                co_await engine::WaitSeconds{0.5f};
                reached.push_back(transform().localPosition());
            }
        }
    }
};

TEST(TweenRoutineTest, ARoutineWaitingEachStepFindsItDoneSoAClosedPathDoesNotDrift) {
    test::Harness world(0.1f);  // frame times that do not add up exactly
    auto* walker = world.scene().CreateObject("Grid")->AddComponent<Walker>();
    // Two cycles of four half-second legs take 4.0 s; the extra 0.2 s leaves room for the last leg
    // to be recorded.
    world.StepSeconds(4.2f);
    ASSERT_EQ(walker->reached.size(), 8u);
    // Running sums of the path steps. The second cycle is held to the same corners, so an error
    // carried over from the first would show.
    const Vec3 corners[] = {{2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {0, 0, 0}};
    for (size_t i = 0; i < walker->reached.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectVecNear(walker->reached[i], corners[i % 4], 1e-4f);
    }
}

// The follow-up is created while the first tween is completing, and x must still read 1 in that
// frame. Two frames later, it has used 0.25 of its 0.5 s and stands half way back.
TEST_F(TweenTest, ATweenStartedOnCompletionRunsFromTheNextFrame) {
    Tween::MoveLocalX(transform, 1, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
        Tween::MoveLocalX(transform, 0, 0.5f).SetEase(Ease::Linear).OnComplete(countCompletion);
    });
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 1);
    world.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 0.5f);
    world.StepSeconds(0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ShakeTurnsAwayAndComesBackToTheStartRotation) {
    // Seeding first makes the drawn strength and the shake repeat from run to run.
    engine::Random::Seed(7);
    Quat rest = Quat::Euler({10, 20, 30});
    transform.SetLocalRotation(rest);
    Tween::ShakeRotation(transform, 2.0f, engine::Random::Range(180.0f, 360.0f), 0, 90, true)
        .OnComplete(countCompletion);
    world.StepSeconds(1.0f);
    EXPECT_GT(DegreesBetween(transform.localRotation(), rest), 30);
    world.StepSeconds(1.0f);
    EXPECT_LT(DegreesBetween(transform.localRotation(), rest), 0.05f);
    EXPECT_EQ(completions, 1);
}

// Builds the tween directly and inspects its precomputed offsets, so no frames are stepped.
TEST_F(TweenTest, ShakeOffsetsFadeOutAndRandomnessZeroSwingsStraightBack) {
    engine::ShakeRotationTween shake(transform, 1.0f, {30, 30, 30}, 10, 0, true);
    const auto& offsets = shake.offsets();
    ASSERT_EQ(offsets.size(), 12u) << "rest, ten shakes, rest";
    EXPECT_EQ(offsets.front(), Vec3{});
    EXPECT_EQ(offsets.back(), Vec3{});
    // The strength of 30 on each axis limits the length of the first offset to 30, not to the 52
    // that the vector (30, 30, 30) itself measures.
    EXPECT_NEAR(offsets[1].Length(), 30, 1e-3f);
    // Covers indices 2 to 10, comparing each shake with the one before it. The rest entries at
    // both ends are zero vectors and have no direction to compare. A dot product of -1 means that
    // the swing reverses exactly.
    for (size_t i = 2; i + 1 < offsets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(offsets[i].Length(), offsets[i - 1].Length());
        EXPECT_NEAR(Vec3::Dot(offsets[i].Normalized(), offsets[i - 1].Normalized()), -1, 1e-4f);
    }
}

// Half way through an in-out curve, alpha is midway between 1 and 0.3, which is 0.65.
TEST_F(TweenTest, ColourAlphaTweenKeepsTheOtherChannels) {
    struct Label : engine::Component {
        engine::Color color{1, 0.5f, 0.25f, 1};
    };
    auto* label = piece->AddComponent<Label>();
    Tween::ToAlpha(
        *label, [label] { return label->color; }, [label](engine::Color c) { label->color = c; }, 0.3f, 1.0f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(label->color.a, 0.65f);
    // The setter stores a whole colour, so this change survives only if the tween reads the
    // current colour again before writing alpha. A colour remembered from the start would put
    // green back to 0.5.
    label->color.g = 0.75f;
    world.StepSeconds(0.5f);
    EXPECT_EQ(label->color, (engine::Color{1, 0.75f, 0.25f, 0.3f}));
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(label->color.a, 1.0f) << "the yoyo blinks back";
    EXPECT_EQ(Tween::Kill(*label), 1);
}

// Unknown codes are logged and the tween still runs. At 0.5 s it shows 0.75, the out-quad value;
// at 1.5 s it shows 0.75 again, where an incremental loop would have reached 1.75.
TEST_F(TweenTest, UnknownEasingAndLoopCodesAreNamedAndReplaced) {
    Tween::MoveLocalX(transform, 1, 1.0f).SetEase(45).SetLoops(2, 7);
    EXPECT_TRUE(world.log().Contains("Unknown easing code 45"));
    EXPECT_TRUE(world.log().Contains("Unknown loop code 7"));
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 0.75f) << "default curve";
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 0.75f) << "second loop restarted";
}

// The board doubles its children's scale, so the world target (4, 6, 8) has to be stored as local
// (2, 3, 4). Writing the target straight into the local position would land at twice the distance.
TEST_F(TweenTest, WorldMovesReachWorldTargetsUnderAMovingParent) {
    auto* board = world.scene().CreateObject("Board");
    board->transform().SetLocalScale({2, 2, 2});
    piece->SetParent(board, false);
    Tween::Move(transform, {4, 6, 8}, 1.0f).SetEase(Ease::Linear);
    Tween::MoveX(world.scene().CreateObject("Coin", board)->transform(), -3, 1.0f);
    world.StepSeconds(1.0f);
    ExpectVecNear(transform.position(), {4, 6, 8});
    ExpectVecNear(transform.localPosition(), {2, 3, 4});
    // Index 1 is the coin, because piece was attached to the board first.
    EXPECT_FLOAT_EQ(board->children()[1]->transform().position().x, -3);
}

}  // namespace
