/*
 * Checks the life of scene objects and components: the order of callbacks, when destruction takes
 * effect, what references read afterwards, and how placement follows parents. Most tests step a
 * harness world and compare the callbacks that Recorder components append to one shared list.
 * Small local components destroy things from inside their own callbacks, to test changes made
 * while the scene is being walked. The typed suites at the end check that Update and Awake are
 * called for each kind of override, however the component was made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "support/Harness.h"

namespace {

// Components reach the running test's list through this pointer, since the scene creates them
// without arguments. It is null outside a SceneLifecycleTest, and Record then drops the event.
std::vector<std::string>* g_events = nullptr;

// Writes each callback to the shared list as label, dot, name, so the order can be compared as
// plain strings.
class Recorder : public engine::Component {
  public:
    std::string label = "R";
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

  private:
    void Record(const std::string& what) {
        if (g_events != nullptr) {
            g_events->push_back(label + "." + what);
        }
    }
};

class SceneLifecycleTest : public ::testing::Test {
  protected:
    SceneLifecycleTest() { g_events = &events; }
    // Cleared before the members go. The list is declared after the world and is therefore
    // destroyed first, so callbacks sent while the world is torn down would otherwise write to a
    // dead vector.
    ~SceneLifecycleTest() override { g_events = nullptr; }
    test::Harness world;
    std::vector<std::string> events;
};

TEST_F(SceneLifecycleTest, WakeEnableStartUpdateAndDestroyRunInOrder) {
    auto* obj = world.scene().CreateObject("A");
    obj->AddComponent<Recorder>();
    // Waking and enabling happen inside AddComponent, before any frame has run.
    EXPECT_EQ(events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    world.Step(2);
    // Start comes once, just before the first Update, and the second frame adds an Update alone.
    EXPECT_EQ(events, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.Update"}));
    events.clear();
    world.scene().Destroy(obj);
    EXPECT_TRUE(events.empty()) << "destruction waits for the end of the frame's update phase";
    world.Step();
    // The doomed object still gets its Update in this frame, and only then are the disable and
    // destroy callbacks sent.
    EXPECT_EQ(events, (std::vector<std::string>{"R.Update", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(SceneLifecycleTest, ObjectCreatedInactiveWakesAtFirstActivation) {
    auto* parent = world.scene().CreateObject("Parent");
    // The parent is switched off before the child exists, so the child's component is added under
    // an inactive ancestor and must stay asleep.
    parent->SetActive(false);
    auto* child = world.scene().CreateObject("Child", parent);
    child->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(events.empty());
    // Activation wakes the child at once, without waiting for a step.
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    world.Step();
    EXPECT_EQ(events.back(), "R.Update");
    parent->SetActive(false);
    EXPECT_EQ(events.back(), "R.OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(events.back(), "R.OnEnable") << "wake happens once; enable again";
    EXPECT_EQ(std::count(events.begin(), events.end(), "R.Awake"), 1);
}

TEST_F(SceneLifecycleTest, NeverWokenComponentGetsNoDestroyCallback) {
    auto* obj = world.scene().CreateObject("Dormant");
    obj->SetActive(false);
    obj->AddComponent<Recorder>();
    // OnDisable and OnDestroy answer an earlier wake, so a component that was never woken gets
    // neither of them.
    world.scene().DestroyImmediate(obj);
    EXPECT_TRUE(events.empty());
}

// Destroys its victim during Update and then looks at it again in the same call, both through the
// Ref and by fetching a component. In later frames the Ref reads empty and nothing is done.
class Destroyer : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> victim;
    bool sawVictimAfterDestroy = false;
    void Update() override {
        if (auto* v = victim.get()) {
            engine::Destroy(v);
            sawVictimAfterDestroy = victim.get() != nullptr && v->GetComponent<Recorder>() != nullptr;
        }
    }
};

TEST_F(SceneLifecycleTest, DeferredDestructionIsSeenByTheRestOfTheFrame) {
    auto* victim = world.scene().CreateObject("Victim");
    victim->AddComponent<Recorder>();
    auto* killer = world.scene().CreateObject("Killer")->AddComponent<Destroyer>();
    killer->victim = victim;
    // A second Ref, held by the test, shows the state after the frame, while the flag on the
    // killer shows the state within it.
    engine::Ref<engine::SceneObject> ref(victim);
    world.Step();
    EXPECT_TRUE(killer->sawVictimAfterDestroy);
    EXPECT_FALSE(ref) << "gone after the frame";
}

TEST_F(SceneLifecycleTest, DelayedDestroyWaitsItsTime) {
    auto* obj = world.scene().CreateObject("Later");
    engine::Ref<engine::SceneObject> ref(obj);
    world.scene().Destroy(obj, 0.5f);
    // Stops just short of the half second. The next call brings the total to 0.55, past the delay.
    world.StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneLifecycleTest, RefsReadEmptyAfterDestructionOfObjectOrComponent) {
    auto* obj = world.scene().CreateObject("Obj");
    auto* child = world.scene().CreateObject("Child", obj);
    auto* rec = child->AddComponent<Recorder>();
    engine::Ref<engine::SceneObject> objRef(obj), childRef(child);
    engine::Ref<Recorder> recRef(rec);
    // A Ref to a derived type converts to one of its base and must still give the same component.
    engine::Ref<engine::Component> baseRef = recRef;
    EXPECT_EQ(baseRef.get(), rec);
    // Destroying just the component empties its Ref but leaves the object alive, which the next
    // use of the child relies on.
    world.scene().DestroyImmediate(rec);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
    // The child is not destroyed by name: it goes with its parent, and its Ref must read empty
    // too.
    world.scene().DestroyImmediate(obj);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(childRef);
}

TEST_F(SceneLifecycleTest, ANewObjectInAFreedSlotDoesNotReviveOldRefs) {
    auto* gone = world.scene().CreateObject("Gone");
    engine::Ref<engine::SceneObject> goneRef(gone);
    engine::Ref<Recorder> goneRecRef(gone->AddComponent<Recorder>());
    world.scene().DestroyImmediate(gone);
    // The newcomers take the slots, and perhaps the very memory, the old pair gave back.
    auto* next = world.scene().CreateObject("Next");
    auto* nextRec = next->AddComponent<Recorder>();
    // The old Refs must not be fooled by a newcomer in the same place, so a slot or an address
    // alone cannot be what they compare.
    EXPECT_FALSE(goneRef);
    EXPECT_FALSE(goneRecRef);
    EXPECT_EQ(engine::Ref<engine::SceneObject>(next).get(), next);
    EXPECT_EQ(engine::Ref<Recorder>(nextRec).get(), nextRec);
}

// Keeps a plain pointer on purpose, because the case under test is a Ref built from an object that
// has already been destroyed.
class RefAfterDestroyer : public engine::Component {
  public:
    engine::SceneObject* victim = nullptr;
    bool refMadeAfterwardsWasEmpty = false;
    void Update() override {
        if (victim != nullptr) {
            // The scene is mid-frame, so the victim's memory is still there to make a Ref from.
            engine::DestroyImmediate(victim);
            refMadeAfterwardsWasEmpty = !engine::Ref<engine::SceneObject>(victim);
            // Dropped at once, since the pointer must not be used in any later frame.
            victim = nullptr;
        }
    }
};

TEST_F(SceneLifecycleTest, ARefMadeAfterDestructionReadsEmpty) {
    auto* killer = world.scene().CreateObject("Killer")->AddComponent<RefAfterDestroyer>();
    killer->victim = world.scene().CreateObject("Victim");
    world.Step();
    EXPECT_TRUE(killer->refMadeAfterwardsWasEmpty);
}

TEST_F(SceneLifecycleTest, ParentingKeepsWorldOrLocalPlacement) {
    auto* grid = world.scene().CreateObject("Grid");
    grid->transform().SetLocalPosition({10, 0, 0});
    grid->transform().SetLocalEulerAngles({0, 0, 90});
    auto* piece = world.scene().CreateObject("Piece");
    piece->transform().SetLocalPosition({1, 2, 3});

    // Passing true keeps the world placement, so the piece must still read (1, 2, 3) although the
    // grid is shifted and turned.
    piece->SetParent(grid, true);
    auto p = piece->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);

    auto* other = world.scene().CreateObject("Other");
    other->transform().SetLocalPosition({1, 0, 0});
    // Passing false keeps the local placement: (1, 0, 0) turned by 90 degrees is (0, 1, 0), and
    // the grid's offset makes it (10, 1, 0).
    other->SetParent(grid, false);
    auto q = other->transform().position();
    EXPECT_NEAR(q.x, 10, 1e-4) << "local (1,0,0) turned by 90 degrees about z";
    EXPECT_NEAR(q.y, 1, 1e-4);

    // At 180 degrees the local (1, 0, 0) points to -x, giving 10 - 1 = 9. The child itself is not
    // touched.
    grid->transform().SetLocalEulerAngles({0, 0, 180});
    auto r = other->transform().position();
    EXPECT_NEAR(r.x, 9, 1e-4) << "children follow the parent's turn";
    EXPECT_NEAR(r.y, 0, 1e-4);
}

// A world is kept until its own placement or an ancestor's changes; each later move must reach
// every descendant, read or not, and a child must not keep a world made under its old parent.
TEST_F(SceneLifecycleTest, AWorldFollowsEveryMoveOfItsAncestors) {
    auto& scene = world.scene();
    auto* parent = scene.CreateObject("Parent");
    auto* read = scene.CreateObject("Read", parent);
    auto* unread = scene.CreateObject("Unread", parent);
    auto* grandchild = scene.CreateObject("Grandchild", read);
    auto x = [](engine::SceneObject* o) { return o->transform().position().x; };

    parent->transform().SetLocalPosition({1, 0, 0});
    // Reading here makes a world placement that the next move has to outdate. The unread sibling
    // is left alone until after that move, to cover the other case.
    EXPECT_EQ(x(read), 1);
    parent->transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(x(read), 2) << "read after the first move";
    EXPECT_EQ(x(grandchild), 2);
    EXPECT_EQ(x(unread), 2);

    auto* other = scene.CreateObject("Other");
    other->transform().SetLocalPosition({10, 0, 0});
    auto* moved = scene.CreateObject("Moved", other);
    EXPECT_EQ(x(moved), 10);
    // The local position is zero, so the object must take its new parent's x of 2 instead of the
    // 10 it read a moment ago.
    moved->SetParent(parent, false);
    EXPECT_EQ(x(moved), 2) << "a world made under the old parent";
    // The grandchild was read under the first parent, and only the object between them changes
    // hands, so the change has to reach it from one level up.
    read->SetParent(other, false);
    EXPECT_EQ(x(grandchild), 10) << "its parent moved under another";
    other->transform().SetLocalRotation(engine::Quat::Euler({0, 0, 90}));
    EXPECT_NEAR(grandchild->transform().position().x, 10, 1e-5f);
    // Under a parent at x = 10 turned by 90 degrees, a local (1, 0, 0) lands at (10, 1, 0), and
    // the grandchild sits there too.
    read->transform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(grandchild->transform().position().y, 1, 1e-5f) << "the middle moved after the top turned";
}

TEST_F(SceneLifecycleTest, SiblingOrderAndFinding) {
    auto* root = world.scene().CreateObject("Root");
    auto* a = world.scene().CreateObject("A", root);
    auto* b = world.scene().CreateObject("B", root);
    auto* c = world.scene().CreateObject("C", b);
    c->AddComponent<Recorder>();
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    // The order is now B, A. Setting A to index 0 below has to push B back, not replace it.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    a->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), a);
    // From an object the path starts at its children. The scene takes either a bare name at any
    // depth or a path from the root object.
    EXPECT_EQ(root->Find("B/C"), c);
    EXPECT_EQ(world.scene().Find("C"), c);
    EXPECT_EQ(world.scene().Find("Root/B/C"), c);
    EXPECT_EQ(world.scene().FindObjectOfType<Recorder>(), c->GetComponent<Recorder>());
    // Only B is switched off, but C lies below it and so counts as inactive too.
    b->SetActive(false);
    EXPECT_EQ(world.scene().Find("C"), nullptr) << "finding by name skips inactive objects";
    EXPECT_EQ(world.scene().FindObjectOfType<Recorder>(), nullptr);
    // The argument true includes inactive objects, which shows the component is still there and
    // was only passed over.
    EXPECT_NE(world.scene().FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(SceneLifecycleTest, EulerAnglesRoundTrip) {
    auto* obj = world.scene().CreateObject("Turned");
    const engine::Vec3 cases[] = {{0, 0, 90}, {0, 90, 0}, {30, 45, 60}, {0, 0, 270}, {10, 200, 350}};
    for (auto e : cases) {
        obj->transform().SetLocalEulerAngles(e);
        // Different sets of angles can describe the same turn, so the angles are turned back into
        // a quaternion and compared as rotations.
        auto back = engine::Quat::Euler(obj->transform().localEulerAngles());
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1,
        // and only its size counts.
        EXPECT_NEAR(std::fabs(engine::Quat::Dot(back, obj->transform().localRotation())), 1.0f, 1e-4)
            << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(SceneLifecycleTest, ApplicationPauseAndQuitReachActiveComponents) {
    struct AppListener : engine::Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* listener = world.scene().CreateObject("L")->AddComponent<AppListener>();
    world.scene().SendApplicationPause(true);
    world.scene().SendApplicationPause(false);
    world.scene().SendApplicationQuit();
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}

// Quit walks the scene as it stands: parents before children, each component checked as it is
// reached, and no sibling skipped or heard twice when a callback takes objects out of the list
// being walked.
TEST_F(SceneLifecycleTest, QuitReachesEachLiveComponentOnceWhateverEarlierCallbacksChange) {
    // Logs its name before running onQuit, so a component whose callback destroys it still counts
    // as heard.
    struct QuitLog : engine::Component {
        std::vector<std::string>* log = nullptr;
        std::function<void()> onQuit;
        void OnApplicationQuit() override {
            log->push_back(name());
            if (onQuit) {
                onQuit();
            }
        }
    };
    // What the acting component does to the target during its own callback. The two ways of
    // destroying differ in whether the target is gone before the walk goes on.
    enum class Change { None, DestroyNow, DestroyLater, Disable, Deactivate };
    // One row: when the actor hears the quit, it applies the change to the target, and heard lists
    // who must have been called, in order.
    struct Case {
        const char* actor;
        Change change;
        const char* target;
        std::vector<std::string> heard;
    };
    // The tree is Root with children A, B, C and D, and A1 under A. When C destroys A, the sibling
    // list shrinks behind the walk, yet D must still follow. When Root deactivates A, A1 falls
    // silent with it. A destruction put off until later leaves B on the list.
    const std::vector<Case> cases = {
        {"A", Change::None, "A", {"Root", "A", "A1", "B", "C", "D"}},
        {"A", Change::DestroyNow, "B", {"Root", "A", "A1", "C", "D"}},
        {"C", Change::DestroyNow, "A", {"Root", "A", "A1", "B", "C", "D"}},
        {"C", Change::DestroyNow, "C", {"Root", "A", "A1", "B", "C", "D"}},
        {"A1", Change::DestroyNow, "A", {"Root", "A", "A1", "B", "C", "D"}},
        {"A", Change::DestroyLater, "B", {"Root", "A", "A1", "B", "C", "D"}},
        {"B", Change::Disable, "C", {"Root", "A", "A1", "B", "D"}},
        {"Root", Change::Deactivate, "A", {"Root", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.actor) + " changes " + c.target);
        engine::Scene& scene = world.scene();
        std::vector<std::string> heard;
        std::map<std::string, engine::SceneObject*> objects;
        auto add = [&](const std::string& name, engine::SceneObject* parent) {
            auto* obj = scene.CreateObject(name, parent);
            // The rows share one world but each has its own list, so the names of an earlier row
            // cannot leak in.
            obj->AddComponent<QuitLog>()->log = &heard;
            objects[name] = obj;
            return obj;
        };
        auto* root = add("Root", nullptr);
        // The inner call runs first, because A must exist before it can be A1's parent. B, C and D
        // follow, which fixes the sibling order the table counts on.
        add("A1", add("A", root));
        for (const char* name : {"B", "C", "D"}) {
            add(name, root);
        }
        engine::SceneObject* target = objects.at(c.target);
        // Only the actor gets an action. The row and the scene are captured by reference, which is
        // fine because the quit is sent within the same turn of the loop.
        objects.at(c.actor)->GetComponent<QuitLog>()->onQuit = [&scene, &c, target] {
            switch (c.change) {
                case Change::None:
                    break;
                case Change::DestroyNow:
                    scene.DestroyImmediate(target);
                    break;
                case Change::DestroyLater:
                    // No step follows in this test, so the put-off destruction does not take
                    // effect during the walk.
                    scene.Destroy(target);
                    break;
                case Change::Disable:
                    target->GetComponent<QuitLog>()->SetEnabled(false);
                    break;
                case Change::Deactivate:
                    target->SetActive(false);
                    break;
            }
        };
        scene.SendApplicationQuit();
        EXPECT_EQ(heard, c.heard);
        // Takes the whole tree away before the next row. Objects left behind would hear the next
        // quit and write to a list that no longer exists.
        scene.DestroyImmediate(root);
    }
}

// The scene leaves out of its update list only types known to keep the empty base Update; a
// mistake here silently stops a component's frame work.
struct DataOnly : engine::Component {};
// The plain case of an override, and the base for the inherited one below.
struct CountsUpdates : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};
// Calls the empty base and still does work of its own, so it has to count as an override.
struct CallsTheBase : engine::Component {
    int updates = 0;
    void Update() override {
        Component::Update();
        ++updates;
    }
};
// Declares no Update itself. A check that looked only at the type's own members would miss the
// inherited one.
struct InheritsAnOverride : CountsUpdates {};
// The override is private, so code outside the class cannot name it, but a virtual call through
// the base still reaches it.
class OverridesPrivately : public engine::Component {
  public:
    int updates = 0;

  private:
    void Update() override { ++updates; }
};
// Checked at compile time, so a wrong answer for one of these types stops the build before any
// test runs.
static_assert(!engine::OverridesUpdate<DataOnly>());
static_assert(engine::OverridesUpdate<CountsUpdates>());
static_assert(engine::OverridesUpdate<CallsTheBase>());
static_assert(engine::OverridesUpdate<InheritsAnOverride>());
static_assert(engine::OverridesUpdate<OverridesPrivately>());

// Runs the same test for each overriding type, with a fresh world each time. DataOnly is left out
// of the list because it has no count to check.
template <class T>
class UpdateListTest : public ::testing::Test {
  protected:
    test::Harness world;
};
using Overriders = ::testing::Types<CountsUpdates, CallsTheBase, InheritsAnOverride, OverridesPrivately>;
TYPED_TEST_SUITE(UpdateListTest, Overriders);

TYPED_TEST(UpdateListTest, AnOverrideIsCalledEveryFrameThroughEveryWayBackToLife) {
    // Each type is registered under the same name in turn. The cast below relies on Create making
    // the type that was registered last.
    engine::TypeRegistry::Register<TypeParam>("UpdateListTestSubject");
    auto* obj = this->world.scene().CreateObject("Obj");
    // The object's type depends on the template parameter here, so the call needs the template
    // keyword.
    auto* added = obj->template AddComponent<TypeParam>();
    // The second component is made by name. At this point the compiler sees no concrete type, so
    // whether Update is overridden must be known from the registration.
    auto* made =
        static_cast<TypeParam*>(obj->AddComponent(engine::TypeRegistry::Create("UpdateListTestSubject")));
    auto expectUpdates = [&](int count, const char* after) {
        EXPECT_EQ(added->updates, count) << "added, after " << after;
        EXPECT_EQ(made->updates, count) << "made by name, after " << after;
    };
    this->world.Step(2);
    expectUpdates(2, "two frames");
    added->SetEnabled(false);
    made->SetEnabled(false);
    // A frame with both components switched off must add nothing, so the count goes from 2 to 3
    // over this frame and the next.
    this->world.Step();
    added->SetEnabled(true);
    made->SetEnabled(true);
    this->world.Step();
    expectUpdates(3, "disable and enable");
    // The same again through the object instead of the component: one silent frame, then one that
    // counts, giving 4.
    obj->SetActive(false);
    this->world.Step();
    obj->SetActive(true);
    this->world.Step();
    expectUpdates(4, "deactivate and activate");
}

// Awake is skipped the same way, so every way a component is made must keep an override's call.
struct WakesUp : engine::Component {
    // Counts the calls instead of noting that one came, so a second wake shows up as well as a
    // missing one.
    int awakes = 0;
    void Awake() override { ++awakes; }
};
struct InheritsAWakeUp : WakesUp {};
// As with the private Update above, the override is hidden from outside code but still has to be
// found and called.
class WakesUpPrivately : public engine::Component {
  public:
    int awakes = 0;

  private:
    void Awake() override { ++awakes; }
};
static_assert(!engine::OverridesAwake<DataOnly>());
// This type overrides Update but not Awake, so the two answers must be worked out separately.
static_assert(!engine::OverridesAwake<CountsUpdates>());
static_assert(engine::OverridesAwake<WakesUp>());
static_assert(engine::OverridesAwake<InheritsAWakeUp>());
static_assert(engine::OverridesAwake<WakesUpPrivately>());

template <class T>
class AwakeCallTest : public ::testing::Test {
  protected:
    test::Harness world;
};
using Wakers = ::testing::Types<WakesUp, InheritsAWakeUp, WakesUpPrivately>;
TYPED_TEST_SUITE(AwakeCallTest, Wakers);

TYPED_TEST(AwakeCallTest, AnOverrideWakesOnceWhetherAddedMadeByNameOrCloned) {
    engine::TypeRegistry::Register<TypeParam>("AwakeCallTestSubject");
    auto* obj = this->world.scene().CreateObject("Obj");
    auto* added = obj->template AddComponent<TypeParam>();
    auto* made =
        static_cast<TypeParam*>(obj->AddComponent(engine::TypeRegistry::Create("AwakeCallTestSubject")));
    // Both source components have already woken by now. A clone that took over their count would
    // reach 2 on its own wake, so the final check also shows that each copy starts from zero.
    auto* copy = engine::Instantiate(*obj);
    std::vector<TypeParam*> cloned;
    for (const auto& c : copy->components()) {
        // A component of another type would give null here, which the loop at the end rejects
        // before reading its count.
        cloned.push_back(dynamic_cast<TypeParam*>(c.get()));
    }
    ASSERT_EQ(cloned.size(), 2u);
    // Switching off and on again enables the source's components a second time but must not wake
    // them a second time.
    obj->SetActive(false);
    obj->SetActive(true);
    this->world.Step();
    for (TypeParam* c : {added, made, cloned[0], cloned[1]}) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->awakes, 1);
    }
}

}  // namespace
