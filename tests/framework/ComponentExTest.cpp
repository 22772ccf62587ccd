// The scene-component bridge. CTest runs each case in a fresh process, so mediator numbers start at 1.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "framework/ComponentEx.h"
#include "framework/Facade.h"
#include "support/Harness.h"

namespace zentik::framework {
namespace {

// Exposes what the tests need from ComponentEx and records each delivery. The optional callback
// lets a test act in the middle of one.
class Listener : public ComponentEx {
  public:
    // Shared by all listeners, so the count can still be read after one of them is destroyed. A
    // test that uses it sets it to 0 first.
    static inline int calls = 0;

    std::vector<std::string> ListNotificationInterests() override { return interests; }
    void HandleNotification(INotification& notification) override {
        // Recorded before the callback runs, so a delivery counts even when the callback throws.
        ++calls;
        received.push_back(notification.name());
        if (onNotification) {
            onNotification(notification);
        }
    }

    int32_t id() const { return m_ID; }
    std::optional<std::string> registeredName() const { return mediatorName(); }
    using ComponentEx::StartScheduler;

    std::vector<std::string> interests{"Ping"};
    std::vector<std::string> received;
    std::function<void(INotification&)> onNotification;
};

// A valid component that is not a ComponentEx, for the case where a mediator is given the wrong
// kind of view.
class Plain : public engine::Component {};

class ComponentExTest : public ::testing::Test {
  protected:
    Listener* Spawn(const std::string& name, bool active = true) {
        engine::SceneObject* object = harness.scene().CreateObject(name);
        // Set before the component is added, so that a listener on an inactive object does not
        // wake and gets no mediator yet.
        object->SetActive(active);
        return object->AddComponent<Listener>();
    }
    static IFacade& facade() { return Facade::getInstance(); }

    test::Harness harness;
};

TEST_F(ComponentExTest, MediatorsAreNumberedInWakeOrderAndNumbersAreNeverReused) {
    Listener* a = Spawn("A");
    Listener* b = Spawn("B");
    Listener* c = Spawn("C");
    EXPECT_EQ(a->registeredName(), "1");
    EXPECT_EQ(b->registeredName(), "2");
    EXPECT_EQ(c->registeredName(), "3");
    EXPECT_EQ(std::vector<int32_t>({a->id(), b->id(), c->id()}), std::vector<int32_t>({1, 2, 3}));

    engine::DestroyImmediate(&b->sceneObject());
    EXPECT_FALSE(facade().HasMediator("2"));
    // Number 2 is free again, but D gets 4: numbers come from a running count, not from the
    // mediators now registered. That count therefore stands at 4 with three components alive.
    Listener* d = Spawn("D");
    EXPECT_EQ(d->registeredName(), "4");
    EXPECT_EQ(d->id(), 4);
    EXPECT_EQ(ComponentEx::g_MediatorCount, 4);

    facade().SendNotification("Ping");
    // Three listeners are left and one notification was sent, so 3 deliveries in total.
    EXPECT_EQ(a->received.size() + c->received.size() + d->received.size(), 3u);
}

TEST_F(ComponentExTest, RegistrationFollowsWakeAndDestroyNotActivation) {
    Listener* sleeper = Spawn("Sleeper", false);
    Listener* awake = Spawn("Awake");
    // Created first but never awake, the sleeper has no number. Awake takes 1, and the sleeper
    // gets 2 once it is activated.
    EXPECT_EQ(sleeper->registeredName(), std::nullopt);

    // Deactivating does not unregister, so the notification still arrives.
    awake->sceneObject().SetActive(false);
    facade().SendNotification("Ping");
    EXPECT_EQ(awake->received, std::vector<std::string>{"Ping"});
    EXPECT_TRUE(sleeper->received.empty());

    sleeper->sceneObject().SetActive(true);
    EXPECT_EQ(sleeper->registeredName(), "2");
}

TEST_F(ComponentExTest, ComponentDestroyedDuringADeliveryIsNotCalledAfterwards) {
    Listener* first = Spawn("First");
    Spawn("Victim");
    // First is registered before Victim and so is called first; its callback removes Victim while
    // the same notification is still being delivered. A delivery that ignored the removal would
    // bring the count to 2.
    first->onNotification = [this](INotification&) {
        engine::DestroyImmediate(harness.scene().Find("Victim"));
    };
    Listener::calls = 0;
    facade().SendNotification("Ping");
    EXPECT_EQ(Listener::calls, 1);
    EXPECT_FALSE(facade().HasMediator("2"));
}

TEST_F(ComponentExTest, HandlerExceptionReachesTheSenderAndTheComponentStaysRegistered) {
    Listener* a = Spawn("A");
    a->onNotification = [](INotification&) { throw std::runtime_error("bad body"); };
    EXPECT_THROW(facade().SendNotification("Ping"), std::runtime_error);
    // The exception passes through the facade to the sender without costing the component its
    // registration.
    EXPECT_TRUE(facade().HasMediator("1"));
}

TEST_F(ComponentExTest, MediatorForwardingToAnythingButAComponentExFailsClearly) {
    Spawn("A");
    Plain* plain = harness.scene().CreateObject("Plain")->AddComponent<Plain>();
    std::shared_ptr<IMediator> mediator = facade().RetrieveMediator("1");
    // Kept so that the real view can be put back before the scene is torn down.
    Body own = mediator->viewComponent();

    struct Case {
        Body view;
        std::string fragment;
    };
    for (const Case& c :
         {Case{Body(plain), "is not a ComponentEx"}, Case{Body(5), "is an int, not a ComponentEx"}}) {
        mediator->SetViewComponent(c.view);
        try {
            facade().SendNotification("Ping");
            // Reached only if the send did not throw. The message must name both the mediator and
            // what was wrong with its view.
            ADD_FAILURE() << "no error for " << c.fragment;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("KMediator \"1\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    mediator->SetViewComponent(own);
}

TEST(SchedulerTest, CallsStepNumbersAtTheirTimesAndEndsAfterTheLastWait) {
    struct Case {
        int32_t count;
        float duration;
        float delay;
        std::vector<std::pair<int, int32_t>> calls;  // (frame, step number)
        int endFrame;
    };
    // One frame is 0.1 s. In the first case step 1 runs at once, the others follow every 5 frames,
    // and the routine ends at 15 because the last step is waited out too. A duration of 0 still
    // takes one frame per step, and a count of 0 still waits for its delay: 2 s, or 20 frames.
    const std::vector<Case> cases = {
        {3, 0.5f, 0.0f, {{0, 1}, {5, 2}, {10, 3}}, 15},
        {2, 0.0f, 1.0f, {{10, 1}, {11, 2}}, 12},
        {0, 1.0f, 2.0f, {}, 20},
    };
    for (const Case& c : cases) {
        test::Harness harness(0.1f);
        auto* listener = harness.scene().CreateObject("S")->AddComponent<Listener>();
        // The callback reads this by reference. It is still 0 while StartScheduler runs, so a
        // first call made inside it is recorded as frame 0.
        int frame = 0;
        std::vector<std::pair<int, int32_t>> calls;
        engine::RoutineHandle handle = listener->StartScheduler(
            c.count, [&](int32_t step) { calls.emplace_back(frame, step); }, c.duration, c.delay);
        int endFrame = -1;
        // Reuses the outer variable so the callback sees the current frame. The limit of 30 lies
        // beyond the latest expected end of 20; a routine still running then leaves endFrame at -1
        // and fails the comparison.
        for (frame = 1; frame <= 30 && endFrame < 0; ++frame) {
            harness.Step();
            if (!harness.scene().routines().IsRunning(handle)) {
                endFrame = frame;
            }
        }
        EXPECT_EQ(calls, c.calls) << "count " << c.count;
        EXPECT_EQ(endFrame, c.endFrame) << "count " << c.count;
    }
}

TEST(SchedulerTest, StopsWithItsComponentsRoutines) {
    test::Harness harness(0.1f);
    auto* listener = harness.scene().CreateObject("S")->AddComponent<Listener>();
    int calls = 0;
    engine::RoutineHandle handle = listener->StartScheduler(
        5, [&](int32_t) { ++calls; }, 0.1f, 0);
    listener->sceneObject().SetActive(false);
    harness.Step(5);
    // With no delay the first step ran inside StartScheduler. The five frames would have been
    // enough for the other four, so a count of 1 shows that deactivating stopped them.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(harness.scene().routines().IsRunning(handle));
}

}  // namespace
}  // namespace zentik::framework
