/*
 * Drives boxes through a physics world and checks which trigger contacts each of them logs. A test
 * places its colliders with the fixture's helpers, changes a transform or a parent, steps the
 * world and only then reads the logs. The logs add up over a whole test, so the expected lists and
 * counts are running totals. Two parameterised suites run one body over a table of rows: one moves
 * a child collider by way of its parents, the other takes a collider out of the world and puts it
 * back.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/BulletWorld.h"

namespace physics_test {
namespace {

using engine::Vec3;

class PhysicsContactTest : public PhysicsTest {};

TEST_F(PhysicsContactTest, KinematicTriggerEnteringStaticCollidersReportsOnceToBothSides) {
    auto* probe = KinematicBox("Probe", {-4, 0, 0});
    auto* cube = Box("Cube", {0, 0, 0});
    auto* wall = Box("Wall", {0, 0, 0}, false);  // a solid static takes Bullet's own path
    // The boxes are one unit wide, so the probe first touches at x = -1 and is already inside for
    // the last three positions. Those later steps must add nothing to the logs.
    for (float x : {-3.0f, -2.0f, -1.0f, -0.5f, 0.0f, 0.2f}) {
        probe->transform().SetPosition({x, 0, 0});
        world.Step();
    }
    // Thirty more frames at rest inside both boxes: a contact reported per frame instead of per
    // entry would lengthen the lists here.
    world.Step(30);
    EXPECT_EQ(LogOf(probe).triggers, (std::vector<std::string>{"Cube", "Wall"}));
    EXPECT_EQ(LogOf(cube).triggers, std::vector<std::string>{"Probe"});
    EXPECT_EQ(LogOf(wall).triggers, std::vector<std::string>{"Probe"});
    EXPECT_TRUE(LogOf(wall).collisions.empty()) << "a trigger on either side makes a trigger contact";

    // The world is stepped while the probe is away so that the old contacts can end. Without those
    // steps the two moves would cancel out and no new contact would be due. Two boxes met twice
    // make the four entries.
    probe->transform().SetPosition({-4, 0, 0});
    world.Step(2);
    probe->transform().SetPosition({0, 0, 0});
    world.Step(2);
    EXPECT_EQ(LogOf(probe).triggers.size(), 4u) << "leaving and coming back is a new contact";
}

// Static colliders must not even become candidate pairs, which is stricter than logging nothing.
// The grid holds 400 cubes and 100 solid twins, so letting static pairs through would show up at
// once.
TEST_F(PhysicsContactTest, StaticCollidersNeverMeetEvenOnATurningBoard) {
    auto* board = scene().CreateObject("Board");
    std::vector<engine::SceneObject*> cubes;
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            // Touching neighbours, plus every fourth cube overlapping a solid twin.
            cubes.push_back(Box("Cube", {float(x), float(y), 0}, true, board));
            if ((x + y) % 4 == 0) {
                cubes.push_back(Box("Twin", {x + 0.5f, float(y), 0}, false, board));
            }
        }
    }
    for (int frame = 0; frame < 30; ++frame) {
        // Three degrees a frame makes 90 degrees over the loop, so the placement of the colliders
        // keeps changing. Near 45 degrees a unit cube's axis-aligned bounds are about 1.41 wide
        // while its neighbours sit 1 apart, so bounds that merely touched at the start now
        // overlap.
        board->transform().Rotate({0, 0, 3});
        world.Step();
        // Checked in each frame, since a pair that came and went would leave no trace in a check
        // after the loop.
        ASSERT_EQ(physics().candidatePairCount(), 0) << "frame " << frame;
    }
    for (auto* cube : cubes) {
        ASSERT_TRUE(LogOf(cube).triggers.empty());
        ASSERT_TRUE(LogOf(cube).collisions.empty());
    }
}

// One way of moving a cube through the hierarchy. The cube sits at childLocal under the grid, with
// its box shifted by colliderCenter. A row only proves something if probeAt is clear of the box
// before the move and inside it afterwards.
struct ParentMove {
    const char* name;
    Vec3 childLocal;
    Vec3 colliderCenter;
    Vec3 probeAt;
    std::function<void(engine::SceneObject& grid, engine::SceneObject& child)> move;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParentMove. Without it a failing row would be printed as raw bytes.
void PrintTo(const ParentMove& move, std::ostream* os) {
    *os << move.name;
}

class PhysicsParentMoveTest : public PhysicsTest, public ::testing::WithParamInterface<ParentMove> {};

// The hierarchy is holder, grid, cube, so a row can act on the collider's own object, its parent
// or its grandparent.
TEST_P(PhysicsParentMoveTest, ChildColliderFollowsItsGrid) {
    const ParentMove& c = GetParam();
    auto* holder = scene().CreateObject("Holder");
    auto* grid = scene().CreateObject("Grids", holder);
    auto* child = Box("Cube", c.childLocal, true, grid);
    child->GetComponent<engine::BoxCollider>()->SetCenter(c.colliderCenter);
    auto* probe = KinematicBox("Probe", c.probeAt);
    world.Step(3);
    // Guards the row itself: if the probe touched the cube from the start, the expectations below
    // would hold without the move having done anything.
    ASSERT_TRUE(LogOf(probe).triggers.empty()) << "the probe starts clear of the cube";

    // The test makes no call to the physics side here, so the next steps have to notice the
    // changed placement on their own.
    c.move(*grid, *child);
    world.Step(3);
    EXPECT_EQ(LogOf(probe).triggers, std::vector<std::string>{"Cube"});
    EXPECT_EQ(LogOf(child).triggers, std::vector<std::string>{"Probe"});
}

// Sets the angle outright: a cube at (3, 0) under the grid swings to (0, 3), where the probe
// waits.
void TurnGrid(engine::SceneObject& grid, engine::SceneObject&) {
    grid.transform().SetLocalEulerAngles({0, 0, 90});
}
// Turns relative to the current rotation. The grid starts unturned, so the result equals
// TurnGrid's, but it is reached through the other call.
void RotateGrid(engine::SceneObject& grid, engine::SceneObject&) {
    grid.transform().Rotate({0, 0, 90});
}
void MoveGrid(engine::SceneObject& grid, engine::SceneObject&) {
    grid.transform().SetLocalPosition({0, 4, 0});
}
void StretchGrid(engine::SceneObject& grid, engine::SceneObject&) {
    grid.transform().SetLocalScale({3, 1, 1});
}
void StretchCube(engine::SceneObject&, engine::SceneObject& cube) {
    cube.transform().SetLocalScale({3, 1, 1});
}
// Changes an object two levels above the collider, so the grid's own local placement stays as it
// was. It needs a grid that has a parent.
void MoveHolder(engine::SceneObject& grid, engine::SceneObject&) {
    grid.parent()->transform().SetLocalPosition({0, 4, 0});
}
void StretchHolder(engine::SceneObject& grid, engine::SceneObject&) {
    grid.parent()->transform().SetLocalScale({3, 1, 1});
}
// Passing false keeps the cube's local placement, so a cube at local zero lands on the pool at (0,
// -5, 0). Keeping the world placement instead would leave it where it was, away from the probe.
void ParkCubeUnderPool(engine::SceneObject& grid, engine::SceneObject& cube) {
    auto* pool = grid.scene().CreateObject("Pool");
    pool->transform().SetPosition({0, -5, 0});
    cube.SetParent(pool, false);
}

// The rescale rows put the probe at x = 1.6. Unit boxes reach each other below a distance of 1,
// but a cube stretched to width 3 reaches 1.5 and the probe 0.5, so contact starts at 2.
const ParentMove kParentMoves[] = {
    {"turn", {3, 0, 0}, {}, {0, 3, 0}, TurnGrid},
    {"turnedCenter", {}, {3, 0, 0}, {0, 3, 0}, RotateGrid},
    {"move", {3, 0, 0}, {}, {3, 4, 0}, MoveGrid},
    {"rescale", {}, {}, {1.6f, 0, 0}, StretchGrid},
    {"ownRescale", {}, {}, {1.6f, 0, 0}, StretchCube},
    {"reparent", {}, {}, {0, -5, 0}, ParkCubeUnderPool},
    {"holderMove", {3, 0, 0}, {}, {3, 4, 0}, MoveHolder},
    {"holderRescale", {}, {}, {1.6f, 0, 0}, StretchHolder},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Moves, PhysicsParentMoveTest, ::testing::ValuesIn(kParentMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContactTest, ChildTurnedIntoAMovingProbesPathIsHit) {
    auto* grid = scene().CreateObject("Grids");
    auto* child = Box("Cube", {0, 4, 0}, true, grid);
    auto* probe = KinematicBox("Probe", {-6, 0, 0});
    // Half-unit steps are smaller than the boxes, so the probe cannot jump over the cube. Halves
    // are exact in binary, so the last position really is x = 6.
    auto sweep = [&] {
        for (float x = -6; x <= 6; x += 0.5f) {
            probe->transform().SetPosition({x, 0, 0});
            world.Step();
        }
    };
    sweep();
    ASSERT_TRUE(LogOf(probe).triggers.empty());
    grid->transform().Rotate({0, 0, -90});  // (0, 4) turns to (4, 0), onto the probe's path
    sweep();
    EXPECT_EQ(LogOf(probe).triggers, std::vector<std::string>{"Cube"});
    EXPECT_EQ(LogOf(child).triggers.size(), 1u);
}

// One way of taking the cube out of the world, with included false, and of putting it back, with
// true. Both objects are passed so that a row can act on the cube itself or on its parent.
struct Exclusion {
    const char* name;
    void (*include)(engine::SceneObject& cube, engine::SceneObject& holder, bool included);
};

void PrintTo(const Exclusion& way, std::ostream* os) {
    *os << way.name;
}

class PhysicsExclusionTest : public PhysicsTest, public ::testing::WithParamInterface<Exclusion> {};

TEST_P(PhysicsExclusionTest, ExcludedColliderTakesNoPartUntilItReturns) {
    const Exclusion& c = GetParam();
    auto* holder = scene().CreateObject("Holder");
    auto* cube = Box("Cube", {0, 0, 0}, true, holder);
    auto* probe = KinematicBox("Probe", {-4, 0, 0});
    // The cube takes part in one step first, so the exclusion has to remove a collider the world
    // already knows.
    world.Step();
    c.include(*cube, *holder, false);
    probe->transform().SetPosition({0, 0, 0});
    world.Step(5);
    EXPECT_TRUE(LogOf(probe).triggers.empty());
    // An empty log could also hide a contact that exists but goes unreported, so the pair count is
    // checked too.
    EXPECT_EQ(physics().touchingPairCount(), 0);

    // The probe already stands inside the cube at this point, so the contact must come from the
    // cube's return and not from any movement.
    c.include(*cube, *holder, true);
    world.Step(2);
    EXPECT_EQ(LogOf(probe).triggers, std::vector<std::string>{"Cube"}) << "back in the world it is met anew";
}

// The cube's type is deduced in these lambdas, which is why GetComponent needs the template
// keyword there.
const Exclusion kExclusions[] = {
    {"inactiveObject", [](auto& cube, auto&, bool in) { cube.SetActive(in); }},
    {"inactiveParent", [](auto&, auto& holder, bool in) { holder.SetActive(in); }},
    {"disabledCollider",
     [](auto& cube, auto&, bool in) { cube.template GetComponent<engine::BoxCollider>()->SetEnabled(in); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsExclusionTest, ::testing::ValuesIn(kExclusions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContactTest, CollidersOfOneBodyNeverMeetEachOther) {
    auto* eater = KinematicBox("Eater", {0, 0, 0});
    auto* core = Box("Core", {0, 0, 0}, true, eater);
    // Shrunk to 0.3, the core lies wholly inside its parent's box, so the two overlap from the
    // first step on.
    core->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    auto* cube = Box("Cube", {5, 0, 0});
    world.Step(3);
    EXPECT_TRUE(LogOf(eater).triggers.empty());
    EXPECT_TRUE(LogOf(core).triggers.empty());

    // Only the parent is moved, yet the cube must hear of both colliders, each as a contact of its
    // own.
    eater->transform().SetPosition({5, 0, 0});
    world.Step();
    EXPECT_EQ(LogOf(core).triggers, std::vector<std::string>{"Cube"})
        << "a child collider moves with its body";
    EXPECT_EQ(LogOf(cube).triggers, (std::vector<std::string>{"Eater", "Core"}));
}

// Past Bullet's pools each pair gets memory of its own: every one still reports, and again after
// they have all been let go.
TEST_F(PhysicsContactTest, MorePairsAtOnceThanBulletsPoolsHoldAllReport) {
    // Derived from the pool size so that the test still overflows the pool if that constant
    // changes.
    const int walls = 3 * engine::BulletWorld::kPoolSize;
    auto* probe = KinematicBox("Probe", {0, 5, 0});
    probe->GetComponent<engine::BoxCollider>()->SetSize({float(walls), 1, 1});
    std::vector<engine::SceneObject*> row;
    for (int i = 0; i < walls; ++i) {
        // Centres the row on x = 0, where the probe spans it exactly: with 12 walls the centres
        // run from -5.5 to 5.5.
        row.push_back(Box("Wall" + std::to_string(i), {i - walls / 2.0f + 0.5f, 0, 0}, false));
    }
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        probe->transform().SetPosition({0, 0, 0});
        world.Step();
        ASSERT_EQ(LogOf(probe).triggers.size(), size_t(walls * pass));
        for (auto* wall : row) {
            ASSERT_EQ(LogOf(wall).triggers.size(), size_t(pass)) << wall->name();
        }
        // Lifts the probe clear of the row and steps, so that the pairs end and the second pass
        // has to make them all again.
        probe->transform().SetPosition({0, 5, 0});
        world.Step(2);
    }
}

TEST_F(PhysicsContactTest, CallbacksMayDestroyOrDeactivateWhatTheyTouch) {
    // Pairs are delivered in creation order, the older side first: the probe hears of each cube first.
    auto* probe = KinematicBox("Probe", {-4, 0, 0});
    engine::Ref<engine::SceneObject> first(Box("First", {0, 0, 0}));
    auto* second = Box("Second", {0, 0.2f, 0});
    auto* third = Box("Third", {0, -0.2f, 0});
    int calls = 0;
    // The first call destroys the object it was called about, the second switches off the probe
    // itself. The three overlaps begin in the same step, so both changes happen while other
    // deliveries are still pending.
    LogOf(probe).onTrigger = [&](engine::Collider& other) {
        if (++calls == 1) {
            engine::DestroyImmediate(&other.sceneObject());
        } else {
            probe->SetActive(false);
        }
    };
    probe->transform().SetPosition({0, 0, 0});
    world.Step();
    EXPECT_FALSE(first) << "destroyed by the probe's first callback, before its own turn";
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(LogOf(second).triggers.empty()) << "the probe went inactive before Second's turn";
    EXPECT_TRUE(LogOf(third).triggers.empty());
    world.Step(3);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace physics_test
