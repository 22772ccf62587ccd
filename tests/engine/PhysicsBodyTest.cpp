/*
 * Runs rigid bodies through the physics world and reads the outcome from their transforms and from
 * the contact log of each object. The tests cover falling and landing, fixed steps under different
 * frame times and time scales, and bodies added to or removed from colliders while the world runs.
 * A collider without a Rigidbody is static: it stays put and meets only things that have a body.
 * The last test builds the same components from a template and from a live object.
 */
#include <cmath>
#include <ostream>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"

namespace physics_test {
namespace {

using engine::Vec3;

class PhysicsBodyTest : public PhysicsTest {
  protected:
    // The floor is one unit high and centred on y = 0, so its top is at 0.5 and a unit box at rest
    // on it has its centre at y = 1.
    engine::SceneObject* Floor() {
        auto* floor = Box("Floor", {0, 0, 0}, false);
        floor->GetComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
        return floor;
    }
};

TEST_F(PhysicsBodyTest, FallingBodyPassesATriggerAndLandsOnStaticBoxBothSidesHearingOnce) {
    auto* floor = Floor();
    auto* coin = Box("Coin", {0, 2.5f, 0});
    auto* body = DynamicBox("Body", {0, 5, 0});
    world.StepSeconds(3);

    EXPECT_NEAR(body->transform().position().y, 1.0f, 0.05f)
        << "falls through the trigger, rests on the floor";
    EXPECT_EQ(LogOf(body).collisions, std::vector<std::string>{"Floor"});
    EXPECT_EQ(LogOf(floor).collisions, std::vector<std::string>{"Body"});
    EXPECT_EQ(LogOf(body).triggers, std::vector<std::string>{"Coin"});
    EXPECT_EQ(LogOf(coin).triggers, std::vector<std::string>{"Body"});

    const ContactLog& seenByBody = LogOf(body);
    // The contact lies on the top face of the floor, at y = 0.5.
    EXPECT_NEAR(seenByBody.lastPoint.y, 0.5f, 0.05f);
    EXPECT_GT(seenByBody.lastNormal.y, 0.99f) << "the normal points from the floor toward the body";
    EXPECT_LT(seenByBody.lastRelativeVelocity.y, -5.0f) << "it arrived falling";
    EXPECT_FALSE(seenByBody.lastHadBody) << "the floor is static";
    // Each side gets the contact from its own point of view, so the floor's normal is the reverse
    // of the body's.
    EXPECT_LT(LogOf(floor).lastNormal.y, -0.99f);
    EXPECT_TRUE(LogOf(floor).lastHadBody);
}

// expectedSteps counts steps of 1/60 second of scaled time, not frames: 30 frames of 1/30 second
// make 60 steps, and 60 frames of 1/60 at half speed make 30.
struct Clock {
    const char* name;
    float frameTime;
    int frames;
    float timeScale;
    int expectedSteps;
};

void PrintTo(const Clock& clock, std::ostream* os) {
    *os << clock.name;
}

class PhysicsClockTest : public PhysicsTest, public ::testing::WithParamInterface<Clock> {
  protected:
    // The time scale is global, so without this the paused case would freeze whichever test
    // follows it.
    ~PhysicsClockTest() override { engine::Time::SetTimeScale(1); }
};

// A falling body's drop tells how many fixed steps ran: the drop after n steps of h is g h² n(n+1)/2.
TEST_P(PhysicsClockTest, FixedStepsFollowGameTime) {
    const Clock& c = GetParam();
    auto* body = DynamicBox("Body", {0, 100, 0});
    engine::Time::SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) {
        scene().Step(c.frameTime);
    }
    const double h = 1.0 / 60.0;
    const double n = c.expectedSteps;
    // Speed is updated before position in each step, so step k drops k * g * h². Sixty steps give
    // about 4.987, not the 4.905 of continuous motion, and one step too many would add about
    // 0.166, far beyond the tolerance.
    const double expectedDrop = 9.81 * h * h * n * (n + 1) / 2;
    EXPECT_NEAR(100 - body->transform().position().y, expectedDrop, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, PhysicsClockTest,
    ::testing::Values(Clock{"at60Hz", 1.0f / 60, 60, 1, 60}, Clock{"at30Hz", 1.0f / 30, 30, 1, 60},
                      Clock{"at120Hz", 1.0f / 120, 120, 1, 60}, Clock{"halfSpeed", 1.0f / 60, 60, 0.5f, 30},
                      Clock{"paused", 1.0f / 60, 60, 0, 0},
                      Clock{"longFrameIsCapped", 1.0f, 1, 1, engine::PhysicsWorld::kMaxSubSteps}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, BodyWithoutGravityKeepsTheVelocityItIsGiven) {
    auto* body = DynamicBox("Body", {0, 0, 0});
    auto* rigidbody = body->GetComponent<engine::Rigidbody>();
    rigidbody->useGravity = false;
    // Nothing slows the body, so one second at 2 units per second ends near x = 2.
    rigidbody->SetVelocity({2, 0, 0});
    world.StepSeconds(1);
    EXPECT_NEAR(body->transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(body->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(rigidbody->velocity().x, 2.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, TriggerPieceTurnedIntoFallingSolidHitsTheFloor) {
    auto* floor = Floor();
    auto* grid = scene().CreateObject("Grids");
    grid->transform().SetPosition({1, 4, 0});
    auto* piece = Box("Piece", {0, 0, 0}, true, grid);
    world.Step(10);
    ASSERT_NEAR(piece->transform().position().y, 4.0f, 1e-5f) << "a static piece stays put";

    // The body is added while the collider is still a trigger and the collider turns solid
    // afterwards. Both changes come after the piece was simulated as static, so the world has to
    // take them up in place.
    piece->AddComponent<engine::Rigidbody>();
    piece->GetComponent<engine::BoxCollider>()->SetTrigger(false);
    world.StepSeconds(2);
    EXPECT_NEAR(piece->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(piece->transform().position().x, 1.0f, 0.05f);
    EXPECT_EQ(LogOf(floor).collisions, std::vector<std::string>{"Piece"});
    // The grid stays at y = 4, so resting at world height 1 means a local height of about -3.
    EXPECT_EQ(piece->parent(), grid) << "the body writes its placement back through its parent";
}

TEST_F(PhysicsBodyTest, RemovingTheRigidbodyLeavesAStaticColliderBehind) {
    auto* cube = Box("Cube", {3, 0, 0});
    auto* body = DynamicBox("Body", {0, 10, 0});
    body->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    // Thirty steps drop the body by about 1.27, to roughly 8.73.
    world.StepSeconds(0.5f);
    const float y = body->transform().position().y;
    ASSERT_LT(y, 9.0f) << "falling";

    engine::Destroy(body->GetComponent<engine::Rigidbody>());
    world.StepSeconds(1);
    // The small allowance is for movement in the frame of the removal. After that the height must
    // be exactly equal, since nothing moves a static collider.
    EXPECT_NEAR(body->transform().position().y, y, 0.3f) << "stops within the frame that removed the body";
    const float stopped = body->transform().position().y;
    world.StepSeconds(1);
    EXPECT_EQ(body->transform().position().y, stopped);

    // Puts the collider right on top of the cube. Without a body on either side not even a
    // candidate pair may form.
    body->transform().SetPosition({3, 0, 0});
    world.Step(5);
    EXPECT_TRUE(LogOf(cube).triggers.empty()) << "two static colliders never meet";
    EXPECT_EQ(physics().candidatePairCount(), 0);

    // Neither object moves here; adding the body alone must make the existing overlap count.
    body->AddComponent<engine::Rigidbody>()->isKinematic = true;
    world.Step();
    EXPECT_EQ(LogOf(cube).triggers, std::vector<std::string>{"Body"}) << "a new body meets it at once";
}

TEST_F(PhysicsBodyTest, TemplatesSetColliderAndBodyFields) {
    auto tmpl = engine::Template::Parse(R"({
      "name": "Eater",
      "transform": {"position": [0, -4, 0]},
      "components": [
        {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 1], "isTrigger": true},
        {"type": "Rigidbody", "mass": 2.5, "useGravity": false, "isKinematic": true}]
    })",
                                        "Eater.json");
    ASSERT_TRUE(tmpl);
    auto* eater = engine::Instantiate(*tmpl);
    ASSERT_NE(eater, nullptr);
    auto* collider = eater->GetComponent<engine::BoxCollider>();
    auto* body = eater->GetComponent<engine::Rigidbody>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(collider->center(), (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(collider->size(), (Vec3{2, 1, 1}));
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_EQ(body->mass, 2.5f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);

    // Instantiating a live object must carry over the values set from the template, and it appends
    // another (Clone) to the name. The copy stands in the same place, so it meets the cube below
    // as well.
    auto* copy = engine::Instantiate(*eater);
    EXPECT_EQ(copy->GetComponent<engine::BoxCollider>()->size(), (Vec3{2, 1, 1}));
    EXPECT_TRUE(copy->GetComponent<engine::Rigidbody>()->isKinematic);

    // Only the wider, raised box reaches this cube: it spans x 0.9..1.9 and y -3.1..-2.1.
    auto* cube = Box("Cube", {1.4f, -2.6f, 0});
    // At y = -4 the template's box spans x -1..1 and y -4..-3, overlapping the cube by 0.1 each
    // way. A unit box without the offset would end at x 0.5 and y -3.5 and miss it.
    world.Step(3);
    EXPECT_EQ(LogOf(cube).triggers, (std::vector<std::string>{"Eater(Clone)", "Eater(Clone)(Clone)"}));
}

}  // namespace
}  // namespace physics_test
