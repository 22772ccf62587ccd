/*
 * Checks how a level ends and starts again: win, fail, bonus, revive, replay and next, plus the
 * pooling, effects, vibration, time scaling and HUD readings around them. The shared fixture runs
 * a game world; tests lay out small grids, drag the eater through them or send notifications
 * directly, then step frames until a condition holds. A mediator logs when chosen notifications
 * arrive, so delays can be measured from the event itself rather than from the drag. Tests that
 * loop over several cases call Reset between them, because board, screens, eater and log are
 * shared by the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/GameConstants.h"
#include "framework/Mediator.h"
#include "gameplay/Block.h"
#include "gameplay/PickupEffects.h"
#include "screens/UIBonus.h"
#include "screens/UIFail.h"
#include "screens/UIGame.h"
#include "screens/UIManager.h"
#include "screens/UIWin.h"
#include "support/GameWorld.h"

using namespace zentik::framework;
using test::MakeGrid;

namespace {

// With a step of about 0.0167 s, the tolerance below comes to 0.025 s: one frame of lateness
// passes, two do not.
constexpr double kFrame = 1.0 / 60.0;
// Routine waits and frame steps agree to within one frame.
constexpr double kSlack = 1.5 * kFrame;

/// Keeps the game time of each notification it hears.
class Recorder : public Mediator {
  public:
    // The mediator name is fixed and the fixture unregisters by that name, so only one Recorder
    // should be registered at a time.
    explicit Recorder(std::vector<std::string> names)
        : Mediator(std::string("OutcomeRecorder"), Body()), names_(std::move(names)) {}
    std::vector<std::string> ListNotificationInterests() override { return names_; }
    void HandleNotification(INotification& n) override {
        heard.push_back({n.name(), engine::Time::time(), engine::Time::unscaledTime()});
    }

    int Count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [&](auto& h) { return h.name == name; }));
    }
    // Searches from the newest entry back. A result of -1 means the name was never heard, which
    // cannot be mistaken for a real game time.
    double LastTime(const std::string& name) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->name == name) {
                return it->time;
            }
        }
        return -1;
    }

    double LastRealTime(const std::string& name) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->name == name) {
                return it->realTime;
            }
        }
        return -1;
    }

    // Both clocks are stored because a game over slows game time; delays that span the slow end
    // have to be measured on realTime.
    struct Heard {
        std::string name;
        double time;
        double realTime;
    };
    std::vector<Heard> heard;

  private:
    std::vector<std::string> names_;
};

// Compares addresses only, so it asks whether this very object is in the pool, not one that looks
// like it.
bool Contains(const std::vector<GameManager::Piece>& pool, const engine::SceneObject* obj) {
    return std::any_of(pool.begin(), pool.end(), [obj](auto& p) { return p.get() == obj; });
}

// Gives the screen only while it is active in the hierarchy. A screen that is not found, is of
// another type or is closed yields nullptr, so tests can use one null check for "not on view".
template <class T>
T* Shown(EUITYPE type) {
    auto* ui = dynamic_cast<T*>(UIManager::instance->FindUI(type));
    return ui != nullptr && ui->sceneObject().activeInHierarchy() ? ui : nullptr;
}

/// A one-wide column whose first cell sits three units above the eater's start, out of reach of
/// the spinning eater's corners.
GridData ColumnAboveEater(std::vector<int> cells, float x = 0) {
    // The height is read before cells is moved from. Its half is an integer division: 3 cells give
    // y = -13.5 + 1 = -12.5, and 4 cells give -13.5 + 2 = -11.5, which keeps the first cell at the
    // same place whatever the height.
    int height = static_cast<int>(cells.size());
    return MakeGrid(1, height, std::move(cells), {x, -13.5f + static_cast<float>(height / 2), 0});
}

class OutcomeTest : public ::testing::Test {
  protected:
    OutcomeTest() {
        world.EnterPlay();
        // Clears the menu's level off the board, so only the test's pieces are in play.
        world.Send(Notifications::Recovery);
        // Registered only after the board is cleared, so nothing from the menu's level gets into
        // the log.
        Facade::getInstance().RegisterMediator(recorder);
    }
    // The body runs before the members are destroyed, so the recorder leaves the facade while the
    // world is still there.
    ~OutcomeTest() override { Facade::getInstance().RemoveMediator(recorder->mediatorName()); }

    /// Steps frame by frame until done() holds; the game time then, or -1 after `limit` seconds.
    double TimeWhen(const std::function<bool()>& done, double limit = 10) {
        // The limit is in game time, so while time is slowed more frames fit into it. done() is
        // tested before the first step: a condition that already holds returns the current time
        // without moving the world on.
        double end = engine::Time::time() + limit;
        while (!done()) {
            if (engine::Time::time() > end) {
                return -1;
            }
            world.Step();
        }
        return engine::Time::time();
    }

    int Pieces() { return static_cast<int>(world.scene().FindObjectsOfType<Block>(true).size()); }
    // Counts the shatter effects under Pool whether they are playing or free. The number grows
    // when a new one is created and stays the same when one is reused.
    int Effects() const {
        int n = 0;
        for (auto* child : game.Pool->children()) {
            n += child->GetComponent<engine::ParticleSystem>() != nullptr ? 1 : 0;
        }
        return n;
    }
    // A borrowed pointer; badBlocks keeps the ownership. An index past the end throws instead of
    // reading stray memory.
    engine::SceneObject* Bad(size_t i) { return game.badBlocks.at(i).get(); }

    /// Drags the eater towards a board point until it is there or has frozen.
    void DragEaterTo(engine::Vec2 to) {
        Player& eater = world.player();
        // Measures the remaining offset afresh before each drag, so a drag that falls short is
        // made up by the next. It gives up silently after ten, or as soon as isOver is set, so
        // callers must check the outcome themselves.
        for (int drag = 0; drag < 10 && !eater.isOver; ++drag) {
            engine::Vec3 at = eater.transform().localPosition();
            engine::Vec2 left{to.x - at.x, to.y - at.y};
            if (std::fabs(left.x) < 0.05f && std::fabs(left.y) < 0.05f) {
                return;
            }
            world.DragBoard(left);
        }
    }

    /// Between the cases of a table: no result screen, an empty board, the eater live again.
    void Reset() {
        // Closing a screen that a case did not open has to be harmless here, as all three are
        // closed every time.
        for (EUITYPE type : {EUITYPE::UIWin, EUITYPE::UIFail, EUITYPE::UIBonus}) {
            UIManager::instance->CloseUI(type);
        }
        world.Send(Notifications::Recovery);
        world.player().Init();
        world.Step();
        // Cleared last, so whatever the recovery and the step above send is not counted in the
        // next case.
        recorder->heard.clear();
    }

    /// Three good cubes and a bad one in the eater's way, a fourth good cube off to the side; the
    /// eater takes the three and meets the bad one.
    void RunIntoTheRedCubeAfterThreeOfFour() {
        // Cell value 1 is a good cube and 2 a bad one. The cube at (5, 5) stays out of the path,
        // so after three pickups progress, which counts the good cubes left, goes from 4 to 1 and
        // the level is not won before the bad cube is met.
        world.PlayLevel({ColumnAboveEater({1, 1, 1, 2}), MakeGrid(1, 1, {1}, {5, 5, 0})});
        DragEaterTo({0, -8});
        // A failed ASSERT leaves only this helper, and the calling test carries on. The macro also
        // requires the function to return void.
        ASSERT_EQ(recorder->Count(Notifications::GameOver), 1);
        ASSERT_EQ(game.progress, 1);
    }
    void FailAfterThreeOfFour() {
        RunIntoTheRedCubeAfterThreeOfFour();
        ASSERT_NE(TimeWhen([] { return Shown<UIFail>(EUITYPE::UIFail) != nullptr; }, 2), -1);
    }

    // The order of these members matters: game is bound from world, so world must be constructed
    // first.
    test::GameWorld world;
    GameManager& game = world.game();
    // Only the names listed here are logged. Counting any other notification would give 0 until it
    // is added.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(
        std::vector<std::string>{Notifications::RefreshProgress, Notifications::RestoreAnim,
                                 Notifications::Complete, Notifications::GameOver, Notifications::Next});
};

TEST_F(OutcomeTest, WinScreenOpensOneSecondAfterTheLastPieceWhichIsPooledOneAndAHalfSecondsLater) {
    world.PlayLevel({ColumnAboveEater({1, 1, 1})});
    // The third cell of the column, and so the last to be eaten. The pointer is taken before the
    // drag, while the piece is surely still in levelBlocks.
    engine::SceneObject* last = game.levelBlocks.back().get();
    DragEaterTo({0, -11});
    ASSERT_EQ(recorder->Count(Notifications::RefreshProgress), 3);
    double collected = recorder->LastTime(Notifications::RefreshProgress);
    EXPECT_EQ(recorder->Count(Notifications::RestoreAnim), 1);
    EXPECT_EQ(recorder->Count(Notifications::Complete), 1);
    EXPECT_DOUBLE_EQ(recorder->LastTime(Notifications::Complete), collected)
        << "only the third pickup completes";

    double opened = TimeWhen([] { return Shown<UIWin>(EUITYPE::UIWin) != nullptr; });
    EXPECT_NEAR(opened - collected, 1.0, kSlack);
    EXPECT_EQ(Shown<UIWin>(EUITYPE::UIWin)->txtLevel->text, "Level  1");
    EXPECT_FALSE(Contains(game.cubePool, last));
    // The piece must still be outside the pool when the screen opens, and enter it 1.5 s later,
    // about 2.5 s after the pickup.
    double pooled = TimeWhen([&] { return Contains(game.cubePool, last); });
    EXPECT_NEAR(pooled - opened, 1.5, kSlack);
    EXPECT_FALSE(last->activeSelf());
}

// A bonus level has no failure: cut short by a bad cube or swept clean, it must end on the same
// screen. In the first case the three good cubes at the side are never reached, so the coins stop
// at 5 of 8.
TEST_F(OutcomeTest, BonusLevelEndsOnTheBonusScreenWithTheCoinsCollected) {
    struct Case {
        const char* run;
        std::vector<GridData> level;
        int coins;
    };
    const Case cases[] = {
        {"bad cube after five of eight",
         {ColumnAboveEater({1, 1, 1, 1, 1, 2}), MakeGrid(1, 3, {1, 1, 1}, {6, 5, 0})},
         5},
        {"all eight", {ColumnAboveEater({1, 1, 1, 1, 1, 1, 1, 1}), MakeGrid(1, 1, {2}, {6, 5, 0})}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        world.PlayLevel(c.level, true);
        DragEaterTo({0, 0});
        auto* bonus = static_cast<UIBonus*>(nullptr);
        // The condition also stores the screen it finds. The returned time is not needed, since a
        // timeout leaves bonus null and the next line catches that.
        TimeWhen([&] { return (bonus = Shown<UIBonus>(EUITYPE::UIBonus)) != nullptr; }, 2);
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->count(), c.coins);
        EXPECT_EQ(bonus->txtCoin->text, std::to_string(c.coins));
        EXPECT_EQ(Shown<UIFail>(EUITYPE::UIFail), nullptr);
        EXPECT_EQ(Shown<UIWin>(EUITYPE::UIWin), nullptr);
        Reset();
    }
}

// Checks the stored level and coins straight after the drag, before a result screen has had time
// to open, then again after Next to see that the coins are not added twice.
TEST_F(OutcomeTest, AResultIsStoredAndCommittedTheMomentItHappensAndPaidOnce) {
    struct Case {
        const char* run;
        std::vector<GridData> level;
        bool bonus;
        int paid;
    };
    const Case cases[] = {
        {"a win", {ColumnAboveEater({1, 1, 1})}, false, 0},
        {"a bonus level swept", {ColumnAboveEater({1, 1, 1, 1})}, true, 4},
        {"a bonus level cut short",
         {ColumnAboveEater({1, 1, 1, 2}), MakeGrid(1, 1, {1}, {6, 5, 0})},
         true,
         3},
        {"a game over", {ColumnAboveEater({1, 1, 2}), MakeGrid(1, 1, {1}, {6, 5, 0})}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        int commits = 0;
        world.settings().SetString("Level", "1");
        world.settings().SetInt("Coin", 10);
        world.settings().Commit();
        // Attached after the setup's own Commit, so commits counts only what the game writes.
        world.settings().SetCommitListener([&] { ++commits; });
        world.PlayLevel(c.level, c.bonus);
        // Gives the level a successor. Without one the next level would wrap round to the same
        // one, and a stored advance to "2" could not be seen.
        GridData second = MakeGrid(1, 1, {1});
        second.levelId = "2";
        game.allDatas.All().push_back({second});
        DragEaterTo({0, -8});
        ASSERT_EQ(recorder->Count(Notifications::Complete) + recorder->Count(Notifications::GameOver), 1);
        // A bonus level counts as a result however it ends. Only the plain game over leaves the
        // level at "1" with no commit; the bonus level cut short still moves on to "2" and raises
        // the coins from 10 to 13.
        bool result = c.bonus || recorder->Count(Notifications::Complete) == 1;
        EXPECT_EQ(world.settings().GetString("Level", ""), result ? "2" : "1");
        EXPECT_EQ(world.settings().GetInt("Coin", 0), 10 + c.paid);
        EXPECT_EQ(commits, result ? 1 : 0) << "one commit holds the whole result";
        // Long enough for the win screen, due after one second, to be open before Next is sent.
        world.StepSeconds(1.5f);
        if (result) {
            world.Send(Notifications::Next);
            EXPECT_EQ(world.settings().GetInt("Coin", 0), 10 + c.paid) << "paid once";
        }
        // The listener holds a reference to commits, which dies with this pass of the loop, so it
        // must be detached first.
        world.settings().SetCommitListener(nullptr);
        Reset();
    }
}

TEST_F(OutcomeTest, ARedCubeAtTheCoreFlashesShakesWhenAskedAndSlowsTimeBeforeTheFailScreen) {
    engine::Transform& camera = engine::Camera::main()->transform();
    // A copy of the resting angles, which later frames are compared with.
    const engine::Vec3 cameraAngles = camera.localEulerAngles();
    for (bool shake : {true, false}) {
        SCOPED_TRACE(shake ? "Shake on" : "Shake off");
        world.settings().SetInt(SettingsKeys::Shake, shake ? kSwitchOn : kSwitchOff);
        RunIntoTheRedCubeAfterThreeOfFour();
        engine::SceneObject* red = Bad(0);
        // Bound by reference, so each read in the loop below sees the colour of the current frame.
        auto& color = red->GetComponentInChildren<engine::MeshRenderer>(true)->material()->color;
        // Taken on the real clock, because game time is slowed from the hit until the fail screen.
        double hit = recorder->LastRealTime(Notifications::GameOver);
        EXPECT_EQ(engine::Time::timeScale(), GameManager::kEndSlowScale);
        EXPECT_EQ(Shown<UIFail>(EUITYPE::UIFail), nullptr) << "the board stays in view first";

        bool flashed = false;
        float tilt = 0;
        UIFail* fail = nullptr;
        // Steps by hand instead of calling TimeWhen, as every frame has to be sampled and the
        // limit of three seconds is in real time.
        while ((fail = Shown<UIFail>(EUITYPE::UIFail)) == nullptr && engine::Time::unscaledTime() < hit + 3) {
            world.Step();
            // The cube ends with green below 0.5, so a reading above 0.9 can only come from the
            // flash. It is latched because the flash is over by the time the screen opens.
            flashed = flashed || color.g > 0.9f;
            engine::Vec3 angles = camera.localEulerAngles();
            for (float d :
                 {angles.x - cameraAngles.x, angles.y - cameraAngles.y, angles.z - cameraAngles.z}) {
                // Angles may wrap at 360. A reading of 359.5 against a rest of 0 differs by 359.5,
                // which remainder turns into -0.5, so the tilt counts as 0.5 degrees.
                float wrapped = std::fabs(std::remainder(d, 360.0f));
                tilt = std::max(tilt, wrapped);
            }
        }
        ASSERT_NE(fail, nullptr);
        EXPECT_NEAR(engine::Time::unscaledTime() - hit, GameManager::kEndSlowSeconds, kSlack);
        EXPECT_EQ(engine::Time::timeScale(), 1) << "the fail screen runs on normal time";
        EXPECT_TRUE(flashed);
        EXPECT_LT(color.g, 0.5f) << "the cube ends red";
        // One threshold serves both cases: the tilt must pass 0.2 degrees with the setting on and
        // must not with it off.
        EXPECT_EQ(tilt > 0.2f, shake) << "largest camera tilt " << tilt;
        // Three of the four good cubes were taken: (4 - 1) / 4 = 75%.
        EXPECT_EQ(fail->txtProgress->text, "Complete  75%");
        ASSERT_TRUE(fail->txtReason);
        EXPECT_EQ(fail->txtReason->text, "A red cube hit the core");
        Reset();
    }
}

// Recovery arrives between the hit and the fail screen. The pending end must be dropped and the
// time scale restored, or the next level would run slowly and have a fail screen open over it.
TEST_F(OutcomeTest, ALevelParkedDuringTheSlowEndOpensNoFailScreenAndGivesTimeBack) {
    RunIntoTheRedCubeAfterThreeOfFour();
    world.Send(Notifications::Recovery);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    world.StepSeconds(2);
    EXPECT_EQ(Shown<UIFail>(EUITYPE::UIFail), nullptr);
}

TEST_F(OutcomeTest, ReviveKeepsTheCollectedCubesAndNeedsOnlyTheFourth) {
    FailAfterThreeOfFour();
    world.Send(Notifications::Revive, true);
    EXPECT_EQ(game.progress, 1);
    EXPECT_EQ(world.ActivePieces("Cube_Good"), 1);
    EXPECT_FALSE(world.player().isOver);
    EXPECT_EQ(world.player().transform().localPosition(), Player::kStartPosition);

    // Round the column, to the last good cube.
    DragEaterTo({5, -16.5f});
    DragEaterTo({5, 10});
    EXPECT_EQ(recorder->Count(Notifications::Complete), 1);
    // The win screen is due one second after the last pickup, so 1.1 s leaves only a small margin.
    EXPECT_NE(TimeWhen([] { return Shown<UIWin>(EUITYPE::UIWin) != nullptr; }, 1.1), -1);
}

// Revive carrying false must have the same outcome as RePlay: the three collected cubes return,
// progress is back at 4 and the eater is at its start.
TEST_F(OutcomeTest, ReplayAndReviveFalseRebuildTheLevelFromTheStart) {
    struct Case {
        const char* name;
        Body body;
    };
    const Case cases[] = {{Notifications::RePlay, {}}, {Notifications::Revive, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailAfterThreeOfFour();
        // Counted after the failure, when collected cubes may already be on their way to a pool.
        // The count must include those, or a reused piece would look like a new one.
        int pieces = Pieces();
        world.Send(c.name, c.body);
        world.Step();
        EXPECT_EQ(game.progress, 4);
        EXPECT_EQ(game.total, 4);
        EXPECT_EQ(world.ActivePieces("Cube_Good"), 4);
        EXPECT_EQ(world.ActivePieces("Cube_Bad"), 1);
        // One entry for each grid of the level; entries left over from the failed run would make
        // it more than 2.
        EXPECT_EQ(game.objGrids.size(), 2u);
        EXPECT_EQ(Pieces(), pieces) << "the pieces come from the pools";
        EXPECT_EQ(world.player().transform().localPosition(), Player::kStartPosition);
        Reset();
    }
}

// Ten Broken notifications for one cube must have the effect of one: a single shatter, a single
// pool entry and at most one vibration. A cube pooled twice could later be handed out as two
// pieces.
TEST_F(OutcomeTest, RepeatedBrokenShattersOnceAndShakeDecidesTheVibration) {
    struct Case {
        int shake;
        std::vector<int64_t> vibrations;
    };
    for (const auto& c : {Case{1, {5}}, Case{0, {}}}) {
        SCOPED_TRACE("Shake " + std::to_string(c.shake));
        world.settings().SetInt("Shake", c.shake);
        world.PlayLevel({MakeGrid(1, 1, {2}, {3, 4, 0}), MakeGrid(1, 1, {1}, {5, 5, 0})});
        engine::SceneObject* cube = Bad(0);
        engine::Vec3 at = cube->transform().position();
        auto& vibrations = world.harness().platform().vibrations();
        // The platform's list is not emptied between cases, so each case compares only the entries
        // added after this mark.
        size_t vibrationsBefore = vibrations.size();
        int effects = Effects();
        for (int hit = 0; hit < 10; ++hit) {
            world.Send(Notifications::Broken, cube);
            world.Step();
        }
        EXPECT_EQ(Effects(), effects + 1);
        EXPECT_EQ(
            std::count_if(game.cubePool.begin(), game.cubePool.end(), [&](auto& p) { return p == cube; }), 1);
        EXPECT_FALSE(cube->activeSelf());
        EXPECT_EQ(cube->parent(), game.Pool.get());
        // The cube has a new parent by now, so this checks that its world position survived the
        // move.
        EXPECT_EQ(cube->transform().position(), at) << "parked where it was";
        EXPECT_EQ(
            std::vector<int64_t>(vibrations.begin() + static_cast<long>(vibrationsBefore), vibrations.end()),
            c.vibrations);
        Reset();
    }
}

TEST_F(OutcomeTest, BrokenWithoutALiveCubeIsIgnored) {
    world.PlayLevel({MakeGrid(1, 1, {1}, {5, 5, 0})});
    engine::SceneObject* gone = engine::CreateObject("Gone");
    // The body is made while the object is alive and sent after it is destroyed, so the handler
    // gets a reference that has gone stale. The other case sends no body at all.
    Body stale(gone);
    engine::DestroyImmediate(gone);
    size_t pooled = game.cubePool.size();
    int effects = Effects();
    world.Send(Notifications::Broken);
    world.Send(Notifications::Broken, stale);
    world.Step();
    EXPECT_EQ(game.cubePool.size(), pooled);
    EXPECT_EQ(Effects(), effects);
    EXPECT_TRUE(world.harness().platform().vibrations().empty());
}

TEST_F(OutcomeTest, ShatterEffectIsReusableFiveSecondsAfterItStarted) {
    world.PlayLevel({MakeGrid(3, 1, {2, 2, 2}, {0, 4, 0}), MakeGrid(1, 1, {1}, {5, 5, 0})});
    world.Send(Notifications::Broken, Bad(0));
    double first = engine::Time::time();
    // Already includes the first effect, so the second shatter, at 4.9 s, must raise the count by
    // one.
    int effects = Effects();
    ASSERT_EQ(game.brokenPool.size(), 0u);

    world.StepSeconds(4.9f);
    world.Send(Notifications::Broken, Bad(1));
    EXPECT_EQ(Effects(), effects + 1) << "the first effect is still busy";

    double freed = TimeWhen([&] { return !game.brokenPool.empty(); });
    EXPECT_NEAR(freed - first, 5.0, kSlack);
    // Read before the next Broken takes it out of the pool. It can only be the first effect, as
    // the second started 4.9 s later and is still busy.
    engine::SceneObject* reused = game.brokenPool.front().get();
    world.Send(Notifications::Broken, Bad(2));
    EXPECT_EQ(Effects(), effects + 1);
    EXPECT_TRUE(game.brokenPool.empty());
    EXPECT_EQ(reused->transform().position(), Bad(2)->transform().position());
    EXPECT_TRUE(reused->GetComponent<engine::ParticleSystem>()->isPlaying());
}

// The row at y 2 drops at once and the row at y 0 a tenth of a second later. The expected effect
// times fit one second plus 0.1 s for each bad row: 1.2 s with two rows, 1.0 s with none.
TEST_F(OutcomeTest, WinDropsBadRowsHighestFirstThenPlaysTheWinEffect) {
    struct Case {
        const char* layout;
        std::vector<GridData> level;
        std::vector<double> dropAt;  // per entry of badBlocks, after "Win"
        double effectAt;
    };
    const Case cases[] = {
        {"bad cubes at y 0, 2, 2",
         {MakeGrid(1, 1, {2}, {0, 0, 0}), MakeGrid(1, 1, {2}, {-4, 2, 0}), MakeGrid(1, 1, {2}, {4, 2, 0}),
          MakeGrid(1, 1, {1}, {6, 8, 0})},
         {0.1, 0, 0},
         1.2},
        {"no bad cubes", {MakeGrid(1, 1, {1}, {6, 8, 0})}, {}, 1.0},
    };
    engine::ParticleSystem* effect = game.effectWin.get();
    ASSERT_NE(effect, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        world.PlayLevel(c.level);
        // The effect object is shared by the cases. If it were still playing from the last one, it
        // would be recorded at time 0.
        effect->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        ASSERT_EQ(game.badBlocks.size(), c.dropAt.size());
        std::vector<double> dropped(c.dropAt.size(), -1);
        double effectPlayed = -1;
        // Notes the first moment each cube has a Rigidbody, which is taken as the start of its
        // fall, and the first moment the effect plays. An entry of -1 means not seen yet, so later
        // looks do not overwrite a time.
        auto look = [&](double sinceWin) {
            for (size_t i = 0; i < dropped.size(); ++i) {
                if (dropped[i] < 0 && Bad(i)->GetComponent<engine::Rigidbody>() != nullptr) {
                    dropped[i] = sinceWin;
                    EXPECT_TRUE(Bad(i)->GetComponent<engine::Rigidbody>()->useGravity);
                    EXPECT_FALSE(Bad(i)->GetComponent<engine::BoxCollider>()->isTrigger());
                }
            }
            if (effectPlayed < 0 && effect->isPlaying()) {
                effectPlayed = sinceWin;
            }
        };
        double start = engine::Time::time();
        world.Send(Notifications::Win);
        // Looks before any step, so that a drop made during Send is recorded at 0 and not a frame
        // late.
        look(0);
        while (engine::Time::time() - start < 2) {
            world.Step();
            look(engine::Time::time() - start);
        }
        for (size_t i = 0; i < dropped.size(); ++i) {
            // A cube that never fell still holds -1, which is far outside the tolerance.
            EXPECT_NEAR(dropped[i], c.dropAt[i], kSlack) << "bad cube " << i;
        }
        EXPECT_NEAR(effectPlayed, c.effectAt, kSlack);
        Reset();
    }
}

// Compares the number of pieces and of all scene objects before and after fifty interrupted runs,
// so bursts and labels have to be recycled as well as cubes.
TEST_F(OutcomeTest, FiftyReplaysCreateNoPieceBeyondTheFirstBuild) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus level" : "normal level");
        world.PlayLevel(
            {ColumnAboveEater({1, 1, 1}), MakeGrid(1, 1, {1}, {5, 5, 0}), MakeGrid(1, 1, {2}, {-5, 5, 0})},
            bonus);
        world.Step();
        int pieces = Pieces();
        int objects = world.scene().objectCount();
        auto* effects = world.player().GetComponent<PickupEffects>();
        ASSERT_NE(effects, nullptr);
        const engine::Vec3 size = world.player().transform().localScale();
        for (int run = 0; run < 50; ++run) {
            DragEaterTo({0, -11});
            // The drag takes the three cubes of the column, while the one at (5, 5) stays. The
            // level therefore never completes, and each replay interrupts a run still in progress.
            ASSERT_EQ(game.progress, 1) << "run " << run;
            // Confirms that bursts, and in a bonus level labels too, are really active when the
            // replay comes; otherwise the later counts would prove little.
            auto bursting = std::count_if(effects->bursts().begin(), effects->bursts().end(),
                                          [](auto& burst) { return burst->particleCount() > 0; });
            auto rising = std::count_if(effects->labels().begin(), effects->labels().end(),
                                        [](auto& label) { return label->sceneObject().activeSelf(); });
            ASSERT_GE(bursting, 1) << "run " << run;
            ASSERT_GE(rising, bonus ? 1 : 0) << "run " << run;
            // Replayed while the collected pieces are still flying off.
            world.StepSeconds(0.2f);
            world.Send(Notifications::RePlay);
            world.Step();
        }
        EXPECT_EQ(Pieces(), pieces);
        EXPECT_EQ(world.scene().objectCount(), objects);
        EXPECT_EQ(world.player().transform().localScale(), size) << "a replay mid-pop keeps the eater's size";
        // Gives any movement or pooling left over from the last run time to show itself on the
        // rebuilt level.
        world.StepSeconds(2);
        const char* good = bonus ? "Coin" : "Cube_Good";
        EXPECT_EQ(world.ActivePieces(good), 4) << "no knock-away of the last run reaches the new pieces";
        EXPECT_EQ(game.progress, 4);
        Reset();
    }
}

TEST_F(OutcomeTest, NextRightAfterTheWinScreenOpensLeavesNoPieceOfTheNewLevelInAPool) {
    // As many bad cubes as the pool holds, so the rebuild has to reuse the collected cubes too.
    const int pooled = static_cast<int>(game.cubePool.size());
    world.PlayLevel({ColumnAboveEater({1, 1, 1}),
                     MakeGrid(pooled, 1, std::vector<int>(static_cast<size_t>(pooled), 2), {0, 8, 0})});
    // Indexed rather than taken from the back, because the row of bad cubes follows the column's
    // three cubes in levelBlocks.
    engine::SceneObject* last = game.levelBlocks[2].get();
    DragEaterTo({0, -11});
    ASSERT_NE(TimeWhen([] { return Shown<UIWin>(EUITYPE::UIWin) != nullptr; }, 1.1), -1);
    // Sent as the win screen opens, while the last cube is still due to be pooled 1.5 s later.
    world.Send(Notifications::Next);
    // A precondition: the test means something only if the rebuild has reused that cube.
    ASSERT_TRUE(
        std::any_of(game.levelBlocks.begin(), game.levelBlocks.end(), [&](auto& p) { return p == last; }));
    // Two seconds runs past the 1.5 s at which the old pooling was due, so a timer that was not
    // cancelled would by now have put a cube in play into the pool.
    world.StepSeconds(2);
    ASSERT_EQ(game.progress, 3) << "the level was built again (the only level wraps)";
    for (const auto& piece : game.levelBlocks) {
        EXPECT_FALSE(Contains(game.cubePool, piece.get()) && piece->activeSelf())
            << "a piece in play is also free to be taken";
    }
}

}  // namespace

/// What the HUD's bar shows each time the game tells its progress.
class BarReader : public Mediator {
  public:
    explicit BarReader(UIGame& hud) : Mediator(std::string("BarReader"), Body()), hud_(hud) {}
    std::vector<std::string> ListNotificationInterests() override { return {Notifications::LevelProgress}; }
    void HandleNotification(INotification&) override {
        // Reads what the HUD shows at that moment, so the HUD must have handled the same
        // notification before this mediator is told.
        shares.push_back(hud_.progressShown());
        // An empty string stands for a hidden coin text, which is what a normal level is expected
        // to give on each reading.
        coins.push_back(hud_.txtProgressCoins->sceneObject().activeSelf() ? hud_.txtProgressCoins->text : "");
    }
    std::vector<float> shares;
    std::vector<std::string> coins;

  private:
    // Held by reference, so the HUD must outlive the reader.
    UIGame& hud_;
};

TEST_F(OutcomeTest, TheHudBarFillsWithEachPickupAndCountsTheCoinsOfABonusLevel) {
    auto* hud = dynamic_cast<UIGame*>(UIManager::instance->FindUI(EUITYPE::UIGame));
    ASSERT_NE(hud, nullptr);
    struct Case {
        bool bonus;
        std::vector<std::string> coins;
    };
    for (const Case& c : {Case{false, {"", "", "", "", ""}}, Case{true, {"0", "1", "2", "3", "4"}}}) {
        SCOPED_TRACE(c.bonus ? "bonus level" : "level");
        auto reader = std::make_shared<BarReader>(*hud);
        // Registered before the level is built, to catch the first reading of an empty bar. That
        // makes five readings for four pickups.
        Facade::getInstance().RegisterMediator(reader);
        world.PlayLevel({ColumnAboveEater({1, 1, 1, 1}), MakeGrid(1, 1, {2}, {6, 5, 0})}, c.bonus);
        DragEaterTo({0, 0});
        // Removed before Reset, so that clearing the board adds no further readings.
        Facade::getInstance().RemoveMediator(reader->mediatorName());
        // Exact comparison of floats works here because quarters have exact binary values; a level
        // of three cubes would need a tolerance.
        EXPECT_EQ(reader->shares, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}))
            << "a new level starts empty, then each pickup fills a quarter";
        EXPECT_EQ(reader->coins, c.coins);
        Reset();
    }
}
