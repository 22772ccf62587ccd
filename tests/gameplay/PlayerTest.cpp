/*
 * Plays short scenes in a simulated game world and checks how the player moves under a drag, what
 * contact with good, bad and coin cubes does, and how completion freezes it. The fixture enters
 * play, initialises the player and steps once, so a test starts with the player at (0, -16.5, -1).
 * Most contact scenes place a cube three units above that with PlayLevel, sweep the player over it
 * with DragBoard, and then read what the contact left in the game, the settings, the platform and
 * the effects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/Mediator.h"
#include "gameplay/Center.h"
#include "gameplay/PickupEffects.h"
#include "services/audio/AudioManager.h"
#include "support/GameWorld.h"

using namespace zentik::framework;

namespace {

// Keeps the names of the notifications it receives in order of arrival, so a test can compare the
// whole sequence. Names outside its interest list are not expected here.
class Recorder : public Mediator {
  public:
    Recorder() : Mediator(std::string("PlayerTestRecorder"), Body()) {}
    std::vector<std::string> ListNotificationInterests() override {
        return {Notifications::RefreshProgress, Notifications::AddCoin, Notifications::JustAdd};
    }
    void HandleNotification(INotification& n) override { seen.push_back(n.name()); }
    std::vector<std::string> seen;
};

class PlayerTest : public ::testing::Test {
  protected:
    PlayerTest() {
        world.EnterPlay();
        world.player().Init();
        world.Step();
    }
    test::GameWorld world;
    Player& player = world.player();
    engine::Vec3 At() const { return player.transform().localPosition(); }
};

TEST_F(PlayerTest, PressOnlyArmsTheDragAndTheNextFramesMove) {
    engine::Vec3 start = At();
    // The press frame only records where the finger is; movement comes from the change in pointer
    // position on a later frame.
    world.Press({540, 400});
    EXPECT_TRUE(player.canMove);
    EXPECT_EQ(At(), start) << "the frame of the press does not move";
    world.DragTo({640, 400});
    EXPECT_GT(At().x, start.x + 0.5f);
    world.Release();
    EXPECT_FALSE(player.canMove);
}

TEST_F(PlayerTest, MovesStayWithinTheBounds) {
    // Each drag asks for far more than the board allows. From x = 0, +40 stops at 9.1; from there
    // -80 would reach -70.9 and stops at -9.1, while y goes from -16.5 towards -46.5 and stops at
    // -18.1.
    world.DragBoard({40, 0});
    EXPECT_FLOAT_EQ(At().x, 9.1f);
    world.DragBoard({-80, -30});
    EXPECT_FLOAT_EQ(At().x, -9.1f);
    EXPECT_FLOAT_EQ(At().y, -18.1f);
    world.DragBoard({0, 80});
    EXPECT_FLOAT_EQ(At().y, 18.1f);
    EXPECT_FLOAT_EQ(At().z, -1);
}

TEST_F(PlayerTest, MenuFlagIgnoresThePointer) {
    world.Send(Notifications::IsInMainMenu, true);
    engine::Vec3 start = At();
    world.DragBoard({5, 5});
    EXPECT_EQ(At(), start);
}

TEST_F(PlayerTest, GoodCubeIsCountedOnceAndKnockedAway) {
    // The first cube is three units above the start, so a drag of (0, 3) lands on it. The second,
    // at (5, 5), lies off that path and leaves the level with a cube still uneaten.
    world.PlayLevel({test::MakeGrid(1, 1, {1}, {0, -13.5f, 0}), test::MakeGrid(1, 1, {1}, {5, 5, 0})});
    auto* cube = world.game().levelBlocks[0].get();
    // Taken after the level is set up, so only vibrations caused by the contact are compared.
    int vibrations = static_cast<int>(world.harness().platform().vibrations().size());
    world.DragBoard({0, 3});
    EXPECT_EQ(world.game().progress, 1);
    EXPECT_EQ(cube->tag(), "Untagged");
    EXPECT_EQ(cube->parent(), world.game().Pool.get());
    EXPECT_EQ(static_cast<int>(world.harness().platform().vibrations().size()), vibrations + 1);
    // Back and forth over it again: it counts no more.
    world.DragBoard({0, -3});
    world.DragBoard({0, 3});
    EXPECT_EQ(world.game().progress, 1);
    // The piece stays active while it flies off, so the check has to wait until the animation has
    // ended.
    world.StepSeconds(1.6f);
    EXPECT_FALSE(cube->activeSelf()) << "the knock-away ends by deactivating the piece";
}

TEST_F(PlayerTest, ShakeOffMeansNoVibration) {
    world.settings().SetInt("Shake", 0);
    world.PlayLevel({test::MakeGrid(1, 1, {1}, {0, -13.5f, 0}), test::MakeGrid(1, 1, {1}, {5, 5, 0})});
    world.DragBoard({0, 3});
    EXPECT_EQ(world.game().progress, 1);
    // Nothing has vibrated since the world was created, so an empty list is enough and no baseline
    // is needed.
    EXPECT_TRUE(world.harness().platform().vibrations().empty());
}

TEST_F(PlayerTest, CoinPickupCountsOneOnTheHudAndPaysItWithTheLevelsResult) {
    auto recorder = std::make_shared<Recorder>();
    Facade::getInstance().RegisterMediator(recorder);
    world.PlayLevel({test::MakeGrid(1, 1, {1}, {0, -13.5f, 0}), test::MakeGrid(1, 1, {1}, {5, 5, 0})}, true);
    world.DragBoard({0, 3});
    EXPECT_EQ(world.game().progress, 1);
    // AddCoin is among the recorder's interests but must not appear: picking up a coin announces
    // JustAdd, and the stored total changes only when GameOver is sent.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"RefreshProgress", "JustAdd"}));
    world.StepSeconds(0.5f);
    EXPECT_EQ(world.settings().GetInt("Coin", 0), 0) << "not the player's before the result";
    world.Send(Notifications::GameOver);
    EXPECT_EQ(world.settings().GetInt("Coin", 0), 1);
}

TEST_F(PlayerTest, EveryPickupPopsTheEaterAndBurstsInItsColourAndACoinFloatsAPlusOne) {
    auto* effects = player.GetComponent<PickupEffects>();
    ASSERT_NE(effects, nullptr);
    // Measured before the first pickup, so both passes compare against the resting size and a pop
    // that failed to shrink back would show up.
    const engine::Vec3 size = player.transform().localScale();
    auto activeLabels = [&] {
        return std::count_if(effects->labels().begin(), effects->labels().end(),
                             [](auto& label) { return label->sceneObject().activeSelf(); });
    };
    for (bool coin : {false, true}) {
        SCOPED_TRACE(coin ? "coin" : "good cube");
        // Recovery and Init put the player back at its start, so the second pass can reach a cube
        // at the same place as the first.
        world.Send(Notifications::Recovery);
        player.Init();
        const engine::Vec3 piece{0, -13.5f, -1};
        world.PlayLevel(
            {test::MakeGrid(1, 1, {1}, {piece.x, piece.y, 0}), test::MakeGrid(1, 1, {1}, {5, 5, 0})}, coin);
        world.DragBoard({0, 3});
        ASSERT_EQ(world.game().progress, 1);

        EXPECT_GT(player.transform().localScale().x, size.x * 1.02f) << "the eater pops";
        std::vector<engine::ParticleSystem*> bursting;
        for (auto& burst : effects->bursts()) {
            if (burst->particleCount() > 0) {
                bursting.push_back(burst.get());
            }
        }
        ASSERT_EQ(bursting.size(), 1u);
        engine::Color expected = coin ? PickupEffects::kCoinColor : engine::Color::White();
        const engine::Particle& spark = bursting[0]->particles().front();
        // Alpha is replaced by 1 on the actual side, so only the hue is compared, whatever the
        // spark's transparency is by now.
        EXPECT_EQ((engine::Color{spark.color.r, spark.color.g, spark.color.b, 1}), expected);
        EXPECT_LT((bursting[0]->transform().position() - piece).Length(), 0.01f)
            << "bursts where the piece was";

        ASSERT_EQ(activeLabels(), coin ? 1 : 0);
        if (coin) {
            engine::Text& label = **std::find_if(effects->labels().begin(), effects->labels().end(),
                                                 [](auto& l) { return l->sceneObject().activeSelf(); });
            EXPECT_EQ(label.text, "+1");
            // The label lives in canvas units, so the world point is converted first to screen
            // pixels and then to the canvas before the positions are compared.
            engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(piece);
            auto* canvas = label.sceneObject().parent()->GetComponent<engine::Canvas>();
            engine::Vec2 start = canvas->ScreenToCanvas({screen.x, screen.y});
            engine::Vec2 shown = label.rectTransform()->anchoredPosition();
            EXPECT_NEAR(shown.x, start.x, 1) << "over the coin";
            EXPECT_GT(shown.y, start.y) << "rising";
            EXPECT_LT(shown.y, start.y + PickupEffects::kLabelRise);
            EXPECT_GT(label.color.a, 0.3f);
            EXPECT_LT(label.color.a, 1.0f) << "fading";
        }
        world.StepSeconds(1);
        EXPECT_EQ(player.transform().localScale(), size) << "back to its own size";
        EXPECT_EQ(activeLabels(), 0) << "a faded label is put away";
    }
}

TEST_F(PlayerTest, BadCubeAtTheCoreEndsTheRunEvenUnderTheMenu) {
    world.PlayLevel({test::MakeGrid(1, 1, {2}, {0, -13.5f, 0}), test::MakeGrid(1, 1, {1}, {5, 5, 0})});
    world.DragBoard({0, 3});
    EXPECT_TRUE(player.isOver);
    EXPECT_TRUE(player.center->isOver);
    EXPECT_FALSE(player.canMove);

    // Init clears the finished state of both player and center, so the check after the menu flag
    // shows that the flag alone does not set the center's again.
    player.Init();
    world.Send(Notifications::IsInMainMenu, true);
    EXPECT_FALSE(player.center->isOver) << "the menu flag is the eater's only";
}

TEST_F(PlayerTest, CompleteFreezesAndInitSpinsAgain) {
    world.StepSeconds(0.25f);
    world.Send(Notifications::Complete);
    // Read after Complete is sent, so any further turning within the next quarter second breaks
    // the comparison.
    auto angle = player.transform().localEulerAngles().z;
    world.StepSeconds(0.25f);
    EXPECT_NEAR(player.transform().localEulerAngles().z, angle, 1e-3);
    EXPECT_TRUE(player.isOver);
    player.Init();
    world.StepSeconds(0.25f);
    EXPECT_GT(std::fabs(player.transform().localEulerAngles().z - angle), 1);
    EXPECT_EQ(At(), (engine::Vec3{0, -16.5f, -1}));
}

}  // namespace
