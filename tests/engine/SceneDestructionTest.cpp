/*
 * Destroys parts of an object tree from inside the callbacks that destruction itself triggers, and
 * checks that nothing is destroyed twice or left behind. Build makes the same five-component tree
 * for each case, a case installs callbacks on some Wreckers and starts the destruction, and
 * OnDestroy counts by label in the fixture's map. The tests then look at those counts, at the
 * scene's object count and at Refs, since raw pointers into the tree may be dangling by then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "support/Harness.h"

namespace {

// Points at the running fixture's map. OnDestroy uses it without a null check, so tests destroy
// their Wreckers before they end.
std::map<std::string, int>* g_destroyed = nullptr;

/// Records its OnDestroy and then runs whatever the test asked of it.
class Wrecker : public engine::Component {
  public:
    std::string label;
    std::function<void()> onDestroy;
    std::function<void()> onDisable;
    void OnDisable() override { RunOnce(onDisable); }
    void OnDestroy() override {
        // Counted before the callback, so a nested OnDestroy on the same component would add to
        // the same label and show up as 2.
        ++(*g_destroyed)[label];
        RunOnce(onDestroy);
        label += " (after its callback)";  // touches its own memory once the callback's work is done
    }

  private:
    static void RunOnce(std::function<void()>& fn) {
        if (fn) {
            // Moves the callback to the stack before calling it, so the running closure does not
            // live inside a component that its own code may destroy.
            auto run = std::move(fn);
            run();
        }
    }
};

// Root [r1, r2]
//   Child [c1]
//     Grandchild [g1]
//   Sibling [s1]
struct Tree {
    engine::SceneObject* root;
    engine::SceneObject* child;
    engine::SceneObject* grandchild;
    engine::SceneObject* sibling;
    Wrecker *r1, *r2, *c1, *g1, *s1;
};

Wrecker* Add(engine::SceneObject* obj, const std::string& label) {
    auto* w = obj->AddComponent<Wrecker>();
    w->label = label;
    return w;
}

Tree Build(engine::Scene& scene) {
    Tree t{};
    t.root = scene.CreateObject("Root");
    t.child = scene.CreateObject("Child", t.root);
    t.grandchild = scene.CreateObject("Grandchild", t.child);
    t.sibling = scene.CreateObject("Sibling", t.root);
    t.r1 = Add(t.root, "r1");
    t.r2 = Add(t.root, "r2");
    t.c1 = Add(t.child, "c1");
    t.g1 = Add(t.grandchild, "g1");
    t.s1 = Add(t.sibling, "s1");
    return t;
}

class SceneDestructionTest : public ::testing::Test {
  protected:
    SceneDestructionTest() { g_destroyed = &destroyed; }
    ~SceneDestructionTest() override { g_destroyed = nullptr; }
    test::Harness world;
    std::map<std::string, int> destroyed;
};

struct DestroyCase {
    const char* what;
    // Arranges the callbacks and returns the object or component to destroy first.
    std::function<void(engine::Scene&, Tree&)> start;
};

TEST_F(SceneDestructionTest, CallbacksThatDestroyOtherPartsOfTheTreeAreSafe) {
    const DestroyCase cases[] = {
        {"an OnDestroy destroys a sibling component",
         [](engine::Scene& s, Tree& t) {
             t.r1->onDestroy = [&s, &t] { s.DestroyImmediate(t.r2); };
             s.DestroyImmediate(t.root);
         }},
        {"an OnDestroy destroys every sibling component, itself included",
         [](engine::Scene& s, Tree& t) {
             t.r1->onDestroy = [&s, &t] {
                 // Destroys the component whose OnDestroy is running. This nested request must not
                 // produce a second callback.
                 s.DestroyImmediate(t.r1);
                 s.DestroyImmediate(t.r2);
             };
             s.DestroyImmediate(t.root);
         }},
        {"an OnDisable destroys its own component",
         [](engine::Scene& s, Tree& t) {
             // OnDisable comes ahead of OnDestroy, so the component is destroyed from within
             // before its own turn; it must still get its one OnDestroy.
             t.r1->onDisable = [&s, &t] { s.DestroyImmediate(t.r1); };
             s.DestroyImmediate(t.root);
         }},
        {"an OnDestroy destroys a child object",
         [](engine::Scene& s, Tree& t) {
             // The nested call takes Child and Grandchild down, and the outer destruction of Root
             // must then not visit them again.
             t.r1->onDestroy = [&s, &t] { s.DestroyImmediate(t.child); };
             s.DestroyImmediate(t.root);
         }},
        {"an OnDestroy destroys a grandchild's component",
         [](engine::Scene& s, Tree& t) {
             t.r2->onDestroy = [&s, &t] { s.DestroyImmediate(t.g1); };
             s.DestroyImmediate(t.root);
         }},
        {"a child's OnDestroy destroys its parent",
         [](engine::Scene& s, Tree& t) {
             // Destruction runs back up the tree: Root takes its children with it, among them the
             // Child whose destruction is still on the stack.
             t.c1->onDestroy = [&s, &t] { s.DestroyImmediate(t.root); };
             s.DestroyImmediate(t.child);
         }},
        {"a grandchild's OnDestroy destroys the root while the child is being destroyed",
         [](engine::Scene& s, Tree& t) {
             // Three levels are involved at once: Child is being destroyed, its Grandchild is in
             // the callback, and Root is asked to take down both.
             t.g1->onDestroy = [&s, &t] { s.DestroyImmediate(t.root); };
             s.DestroyImmediate(t.child);
         }},
        {"a component destroyed alone destroys its own object",
         [](engine::Scene& s, Tree& t) {
             t.c1->onDestroy = [&s, &t] { s.DestroyImmediate(t.child); };
             s.DestroyImmediate(t.c1);
             // Destroying Child leaves Root and Sibling alive, so Root is destroyed explicitly to
             // meet the shared checks below.
             s.DestroyImmediate(t.root);
         }},
        {"an OnDestroy adds a child and a component to the dying object",
         [](engine::Scene& s, Tree& t) {
             t.r1->onDestroy = [&s, &t] {
                 // The late child must not survive its parent; the object count of 0 below would
                 // reveal it, as its label is not among those checked.
                 Add(s.CreateObject("Late", t.root), "late child");
                 Add(t.root, "late component");
             };
             s.DestroyImmediate(t.root);
         }},
        {"an OnDestroy destroys a sibling object during the frame's deferred destruction",
         [](engine::Scene& s, Tree& t) {
             t.s1->onDestroy = [&s, &t] { s.DestroyImmediate(t.child); };
             // Both objects are queued and go during the Step below. Sibling's callback then
             // destroys Child while Root, its parent, is still waiting in the queue.
             s.Destroy(t.sibling);
             s.Destroy(t.root);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The map is shared by the cases, which reuse the same labels.
        destroyed.clear();
        // The callbacks hold references to this local, and some run as late as Step, so it has to
        // live until the end of the iteration.
        Tree tree = Build(world.scene());
        // Taken before the destruction starts, because a Ref reads empty once its object is gone,
        // whereas tree.root would dangle.
        engine::Ref<engine::SceneObject> root(tree.root);
        c.start(world.scene(), tree);
        world.Step();
        EXPECT_FALSE(root);
        EXPECT_EQ(world.scene().objectCount(), 0);
        for (const char* label : {"r1", "r2", "c1", "g1", "s1"}) {
            // Looking up a missing label yields 0, so a component that got no callback fails here
            // just as one that got two.
            EXPECT_EQ(destroyed[label], 1) << label << " gets exactly one OnDestroy";
        }
    }
}

TEST_F(SceneDestructionTest, ChildMovedOutByAnOnDestroyLivesOn) {
    Tree t = Build(world.scene());
    // Relies on Root's components getting OnDestroy before its children are destroyed, which
    // leaves time to move Child to the top level. Grandchild goes along with it.
    t.r1->onDestroy = [&t] { t.child->SetParent(nullptr); };
    engine::Ref<engine::SceneObject> child(t.child);
    engine::Ref<Wrecker> g1(t.g1);
    world.scene().DestroyImmediate(t.root);
    ASSERT_TRUE(child);
    EXPECT_TRUE(g1);
    // Uses count rather than indexing, which would insert the label into the map.
    EXPECT_EQ(destroyed.count("c1"), 0u);
    EXPECT_EQ(destroyed.count("g1"), 0u);
    EXPECT_TRUE(child->activeInHierarchy());
    world.scene().DestroyImmediate(child.get());
    EXPECT_FALSE(child) << "it can still be destroyed later";
    EXPECT_EQ(destroyed["c1"], 1);
    EXPECT_EQ(destroyed["g1"], 1);
}

TEST_F(SceneDestructionTest, DelayedCallScheduledByADestroyedComponentNeverRuns) {
    auto* obj = world.scene().CreateObject("Obj");
    auto* w = Add(obj, "w");
    bool ran = false;
    // Schedules the call while the component is already being destroyed, after any clean-up of
    // calls made earlier. The 0.5 seconds stepped below are well past its 0.1 second delay.
    w->onDestroy = [w, &ran] { w->Invoke("late", 0.1f, [&ran] { ran = true; }); };
    world.scene().DestroyImmediate(obj);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(ran);
}

}  // namespace
