#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

class PhysicsChangeTest : public PhysicsTest {};

// A static trigger is looked at again only when it changes: every kind of change made after it
// was filed (and after a body came) must still move where it is met.
TEST_F(PhysicsChangeTest, AFiledTriggerIsMetWhereItsLatestChangePutsIt) {
    struct Case {
        const char* change;
        std::function<void(engine::SceneObject& cube, engine::SceneObject& elsewhere)> apply;
    };
    const Case cases[] = {
        {"moved",
         [](auto& cube, auto&) {
             cube.transform().SetLocalPosition({0, 0, 0});
         }},
        {"reparented", [](auto& cube, auto& elsewhere) { cube.SetParent(&elsewhere, false); }},
        {"grown",
         [](auto& cube, auto&) {
             cube.template GetComponent<engine::BoxCollider>()->SetSize({12, 1, 1});
         }},
        {"shifted",
         [](auto& cube, auto&) {
             cube.template GetComponent<engine::BoxCollider>()->SetCenter({-5, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        world.scene().DestroyAllExceptKept();
        auto* elsewhere = scene().CreateObject("Elsewhere");
        elsewhere->transform().SetLocalPosition({-5, 0, 0});
        auto* board = scene().CreateObject("Board");
        for (int i = 0; i < 20; ++i) {
            Box("Filler" + std::to_string(i), {static_cast<float>(i) * 2 + 20, 0, 0}, true, board);
        }
        auto* cube = Box("Cube", {5, 0, 0}, true, board);
        auto* probe = KinematicBox("Probe", {0, 0, 0});
        world.Step(3);
        ASSERT_TRUE(LogOf(probe).triggers.empty());
        c.apply(*cube, *elsewhere);
        world.Step(3);
        EXPECT_EQ(LogOf(probe).triggers, std::vector<std::string>{"Cube"});
    }
}

// The triggers of one parent sit in a grid built when first queried: one added far outside it, and
// one renumbered when another left, are still found.
TEST_F(PhysicsChangeTest, TriggersAddedOutsideTheGridOrRenumberedAreFound) {
    auto* board = scene().CreateObject("Board");
    for (int i = 0; i < 30; ++i) {
        Box("Cube" + std::to_string(i), {static_cast<float>(i) * 2, 10, 0}, true, board);
    }
    auto* probe = KinematicBox("Probe", {0, -20, 0});
    world.Step(3);
    Box("Far", {500, 500, 0}, true, board);
    board->GetChild(0)->SetActive(false);  // the last entry takes its place
    world.Step();
    for (Vec3 at : {Vec3{500, 500, 0}, Vec3{58, 10, 0}, Vec3{0, 10, 0}}) {
        probe->transform().SetPosition(at);
        world.Step(2);
    }
    EXPECT_EQ(LogOf(probe).triggers, (std::vector<std::string>{"Far", "Cube29"}))
        << "the deactivated cube is gone, the others are where they were filed";
}

// A trigger moved at every step is looked up where its box is, not where its object is (its
// collider is turned and set off its centre); once it stands still it is filed again and found.
TEST_F(PhysicsChangeTest, ATriggerMovedEveryStepIsMetWhereItsBoxIsAndAgainOnceItStops) {
    auto* board = scene().CreateObject("Board");
    for (int i = 0; i < 20; ++i) {
        Box("Filler" + std::to_string(i),
            {static_cast<float>(20 + 4 * (i % 5)), static_cast<float>(4 * (i / 5)), 0}, true, board);
    }
    auto* cube = Box("Cube", {50, -3, 0}, true, board);
    cube->transform().SetLocalEulerAngles({0, 0, 90});
    cube->GetComponent<engine::BoxCollider>()->SetCenter({5, 0, 0});  // the box sits 5 above the object
    auto* probe = KinematicBox("Probe", {0, 2, 0});
    world.Step(3);
    const std::vector<std::string> none;
    for (int k = 1; k <= 30; ++k) {
        cube->transform().SetLocalPosition({50.0f - 2.0f * static_cast<float>(k), -3, 0});
        world.Step();
        SCOPED_TRACE("box at x = " + std::to_string(50 - 2 * k));
        EXPECT_EQ(LogOf(probe).triggers, k < 25 ? none : std::vector<std::string>{"Cube"});
    }
    cube->transform().SetLocalPosition({22, -3, 0});  // among the fillers, touching none
    world.Step(3);
    probe->transform().SetPosition({22, 2, 0});
    world.Step(2);
    EXPECT_EQ(LogOf(probe).triggers, (std::vector<std::string>{"Cube", "Cube"}));
}

}  // namespace
}  // namespace physics_test
