/*
 * Checks the bot's steering on small hand-made boards without running the game. Board builds a
 * snapshot from plain positions, and WalkTo feeds the planner one snapshot per frame, moving the
 * eater by the returned step. Some tests judge the whole walk by its nearest bad cube, others look
 * at the mode and step of a single plan.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/bot/BotGeometry.h"
#include "app/bot/PathPlanner.h"

namespace {

using app::BoardPiece;
using app::BoardSnapshot;
using app::PathPlanner;
using app::SteerPlan;
using engine::Vec2;

// Ids run on from the good pieces into the bad ones, so no two pieces share one: two goods and one
// bad get 1, 2 and 3. All pieces stand still unless a test sets a velocity afterwards.
BoardSnapshot Board(Vec2 eater, std::vector<Vec2> goods, std::vector<Vec2> bads) {
    BoardSnapshot board;
    board.eater = eater;
    uint64_t id = 1;
    for (Vec2 g : goods) {
        board.goods.push_back({id++, g, {}});
    }
    for (Vec2 b : bads) {
        board.bads.push_back({id++, b, {}});
    }
    return board;
}

/// Follows the plans frame by frame as if the eater went exactly where it was steered; returns the
/// nearest any bad cube came to the eater's centre, and whether the first good piece was reached.
struct Walk {
    float nearestBad = 1e9f;
    bool reached = false;
    int frames = 0;
};

Walk WalkTo(BoardSnapshot board, int maxFrames = 600) {
    // One planner serves the whole walk, so whatever it keeps from frame to frame takes part in
    // the test.
    PathPlanner planner;
    Walk walk;
    // The first good piece is the fixed target, so the board needs at least one.
    Vec2 good = board.goods.front().position;
    for (; walk.frames < maxFrames; ++walk.frames) {
        SteerPlan plan = planner.Plan(board);
        // The small allowance covers float rounding in the length of a full step.
        EXPECT_LE(plan.step.Length(), board.maxStep + 1e-4f);
        board.eater = app::geometry::Clamp(board.eater + plan.step, board.boundsMin, board.boundsMax);
        for (auto& bad : board.bads) {
            // Bad cubes move after the eater and the distance is taken after both moves, so it
            // describes the end of the frame.
            bad.position = bad.position + bad.velocity * board.frameTime;
            walk.nearestBad = std::min(walk.nearestBad, (bad.position - board.eater).Length());
        }
        // Reached means within 1.5 units of the piece, not on top of it. The nearest distance of
        // this last frame has already been counted.
        if ((board.eater - good).Length() <= 1.5f) {
            walk.reached = true;
            break;
        }
    }
    return walk;
}

TEST(BotPathPlanner, GoesStraightForAFreePieceAtNoMoreThanOneDragStepAFrame) {
    Walk walk = WalkTo(Board({0, -16.5f}, {{0, 0}}, {}));
    EXPECT_TRUE(walk.reached);
    // 15 units at 1.2 a frame, slowing near the end.
    EXPECT_LT(walk.frames, 30);
}

TEST(BotPathPlanner, WaysRoundBadCubesKeepTheCoreClear) {
    struct Case {
        const char* what;
        BoardSnapshot board;
    };
    std::vector<Case> cases = {
        {"a fence straight ahead", Board({0, -16.5f}, {{0, 4}}, {{-1, 0}, {0, 0}, {1, 0}})},
        {"a long wall with a gap at the side", Board({0, -16.5f}, {{0, 6}},
                                                     {{-8, 0},
                                                      {-7, 0},
                                                      {-6, 0},
                                                      {-5, 0},
                                                      {-4, 0},
                                                      {-3, 0},
                                                      {-2, 0},
                                                      {-1, 0},
                                                      {0, 0},
                                                      {1, 0},
                                                      {2, 0},
                                                      {3, 0},
                                                      {4, 0},
                                                      {5, 0}})},
        {"a piece with a bad neighbour on the eater's side", Board({0, -10}, {{0, 0}}, {{0, -1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Walk walk = WalkTo(c.board);
        EXPECT_TRUE(walk.reached);
        // The distance is between centres and is the smallest of the whole walk, so one frame
        // closer than 1.25 fails the case.
        EXPECT_GE(walk.nearestBad, 1.25f);
    }
}

TEST(BotPathPlanner, AWallWithAGapAtTheSideIsPassedThroughAWaypoint) {
    std::vector<Vec2> wall;
    // Fourteen cubes from x = -8 to x = 5, one unit apart, which leave the way round on the right.
    for (float x = -8; x <= 5; ++x) {
        wall.push_back({x, 0});
    }
    PathPlanner planner;
    SteerPlan plan = planner.Plan(Board({-6, -3}, {{-6, 6}}, wall));
    EXPECT_EQ(plan.mode, SteerPlan::Mode::Detour);
    // A detour is useful only if its first leg is free, so the line from the eater to the chosen
    // goal is tested too.
    EXPECT_TRUE(planner.SegmentClear(Board({-6, -3}, {{-6, 6}}, wall), {-6, -3}, plan.goal));
}

TEST(BotPathPlanner, APieceWalledInByBadCubesIsWaitedFor) {
    std::vector<Vec2> ring;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            // Leaves out the centre, where the good piece lies, so eight bad cubes surround (0,
            // 5).
            if (dx != 0 || dy != 0) {
                ring.push_back({static_cast<float>(dx), 5.0f + static_cast<float>(dy)});
            }
        }
    }
    PathPlanner planner;
    SteerPlan plan = planner.Plan(Board({0, -16.5f}, {{0, 5}}, ring));
    EXPECT_EQ(plan.mode, SteerPlan::Mode::Wait);
    EXPECT_EQ(plan.step.Length(), 0.0f);
}

TEST(BotPathPlanner, ABadCubeComingAtTheEaterIsSteppedAwayFrom) {
    BoardSnapshot board = Board({0, 0}, {{0, -10}}, {{2, 0}});
    board.bads[0].velocity = {-20, 0};  // a third of a unit a frame, straight at the core
    PathPlanner planner;
    SteerPlan plan = planner.Plan(board);
    EXPECT_EQ(plan.mode, SteerPlan::Mode::Evade);
    // Looks four frames ahead: the cube covers 4/3 units in that time, from 2 down to about 0.67
    // from the eater's place, well under the 1.25 asked for after the step.
    float before = planner.Clearance(board, board.eater, 4 * board.frameTime);
    float after = planner.Clearance(board, board.eater + plan.step, 4 * board.frameTime);
    EXPECT_GT(after, before);
    EXPECT_GE(after, 1.25f);
}

TEST(BotPathPlanner, NothingLeftMeansDone) {
    PathPlanner planner;
    // A bad cube stands about 1.4 units away, yet with no good piece left the plan is to stay put.
    SteerPlan plan = planner.Plan(Board({0, 0}, {}, {{1, 1}}));
    EXPECT_EQ(plan.mode, SteerPlan::Mode::Done);
    EXPECT_EQ(plan.step.Length(), 0.0f);
}

}  // namespace
