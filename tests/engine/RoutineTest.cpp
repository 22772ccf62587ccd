/*
 * Tests coroutines and delayed calls that a component runs on game time. Stepper's routines append
 * a stamp with the current time and frame at each step, and the tests advance the world and read
 * the stamps to see when the routine resumed. Stopping, deactivating or destroying the owner must
 * end a routine, and a time scale of zero must hold it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

namespace {

struct Stamp {
    int step;
    double time;
    int64_t frame;
};

class Stepper : public engine::Component {
  public:
    std::vector<Stamp> stamps;
    bool ended = false;
    double endTime = -1;

    // Stamps first and waits afterwards, so the last stamp is followed by one more wait before
    // ended is set. Count(3, 0.5) started at time 0 stamps at 0, 0.5 and 1.0 and ends at 1.5.
    engine::Routine Count(int count, float duration) {
        for (int i = 0; i < count; ++i) {
            stamps.push_back({i + 1, engine::Time::time(), engine::Time::frameCount()});
            if (duration != 0) {
                co_await engine::WaitSeconds{duration};
            } else {
                co_await engine::NextFrame{};
            }
        }
        ended = true;
        endTime = engine::Time::time();
    }

    // Marks its own start with step 0 and its end with step 99, so the order against the inner
    // steps 1 and 2 shows in the stamps.
    engine::Routine Outer() {
        stamps.push_back({0, engine::Time::time(), engine::Time::frameCount()});
        co_await Count(2, 0.5f);
        stamps.push_back({99, engine::Time::time(), engine::Time::frameCount()});
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() : world(0.1f) {}
    test::Harness world;
    // Initialised from world, so it must stay declared after it.
    Stepper* stepper = world.scene().CreateObject("S")->AddComponent<Stepper>();
};

TEST_F(RoutineTest, WaitsInGameTimeAndRunsAtOnceToTheFirstWait) {
    stepper->StartRoutine(stepper->Count(3, 0.5f));
    ASSERT_EQ(stepper->stamps.size(), 1u) << "the first step runs inside StartRoutine";
    world.StepSeconds(2.0f);
    ASSERT_EQ(stepper->stamps.size(), 3u);
    EXPECT_NEAR(stepper->stamps[1].time, 0.5, 1e-6);
    EXPECT_NEAR(stepper->stamps[2].time, 1.0, 1e-6);
    EXPECT_TRUE(stepper->ended);
    EXPECT_NEAR(stepper->endTime, 1.5, 1e-6);
}

TEST_F(RoutineTest, ZeroDurationStepsByFrames) {
    world.Step();
    stepper->StartRoutine(stepper->Count(3, 0));
    // The first stamp is taken inside StartRoutine. Two frames bring the other two stamps, and the
    // third frame resumes the routine to its end.
    world.Step(3);
    ASSERT_EQ(stepper->stamps.size(), 3u);
    EXPECT_EQ(stepper->stamps[1].frame, stepper->stamps[0].frame + 1);
    EXPECT_EQ(stepper->stamps[2].frame, stepper->stamps[0].frame + 2);
    EXPECT_TRUE(stepper->ended);
}

TEST_F(RoutineTest, StopByNameAndByDeactivation) {
    stepper->StartRoutine(stepper->Count(10, 0.5f), "Count");
    stepper->StopRoutine("Count");
    // A routine still running would have stamped several more times in these two seconds; the
    // single stamp is the one taken inside StartRoutine.
    world.StepSeconds(2.0f);
    EXPECT_EQ(stepper->stamps.size(), 1u);

    stepper->stamps.clear();
    stepper->StartRoutine(stepper->Count(10, 0.5f), "Count");
    stepper->sceneObject().SetActive(false);
    // Reactivating must not bring the stopped routine back, which is why the world is stepped with
    // the object active again.
    stepper->sceneObject().SetActive(true);
    world.StepSeconds(2.0f);
    EXPECT_EQ(stepper->stamps.size(), 1u) << "deactivation stops the component's routines";
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    stepper->StartRoutine(stepper->Count(10, 0.5f));
    world.scene().DestroyImmediate(&stepper->sceneObject());
    world.StepSeconds(2.0f);  // must not touch the destroyed component
    SUCCEED();
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    stepper->StartRoutine(stepper->Outer());
    world.StepSeconds(2.0f);
    ASSERT_EQ(stepper->stamps.size(), 4u);
    EXPECT_EQ(stepper->stamps.back().step, 99);
    // Two inner waits of 0.5 seconds put the outer routine's last stamp at 1.0.
    EXPECT_NEAR(stepper->stamps.back().time, 1.0, 1e-6);
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeCancelled) {
    int calls = 0;
    stepper->Invoke("Ping", 0.3f, [&] { ++calls; });
    // Adds 100 rather than 1, so a cancelled call that ran anyway could not be mistaken for a
    // repeated Ping.
    stepper->Invoke("Pong", 0.3f, [&] { calls += 100; });
    stepper->CancelInvoke("Pong");
    EXPECT_TRUE(stepper->IsInvoking("Ping"));
    world.StepSeconds(0.2f);
    EXPECT_EQ(calls, 0);
    // Reaches about 0.4 seconds, past the 0.3 second delay. The further second afterwards shows
    // that the call does not repeat.
    world.StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    world.StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, TimeScaleHoldsGameTimeWaits) {
    stepper->StartRoutine(stepper->Count(2, 0.5f));
    engine::Time::SetTimeScale(0);
    world.StepSeconds(2.0f);
    EXPECT_EQ(stepper->stamps.size(), 1u);
    engine::Time::SetTimeScale(1);
    // Passes the first wait of 0.5 seconds but not a second one, so exactly one more stamp is
    // expected.
    world.StepSeconds(0.6f);
    EXPECT_EQ(stepper->stamps.size(), 2u);
}

}  // namespace
