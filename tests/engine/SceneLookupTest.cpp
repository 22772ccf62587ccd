/*
 * Checks that lookups which may be answered from kept results stay right when what they derive
 * from changes: component queries, the main camera, live lists, inverse matrices, change watchers,
 * shared tags and UI rectangles. Tests that need a scene build a small object tree in the
 * fixture's world, read a value, change something and read again. The order inside a test matters,
 * because the read before a change is what gives an outdated answer the chance to show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"

namespace {

using engine::Vec2;

class SceneLookupTest : public ::testing::Test {
  protected:
    engine::Scene& scene() { return world.scene(); }
    test::Harness world;
};

// An empty component used by one test. A lookup for Marker and one for the base Component both
// match it, so two remembered types can be checked with a single object.
class Marker : public engine::Component {};

// GetComponent remembers its answers per type; each change of the object's components must be seen.
TEST_F(SceneLookupTest, GetComponentSeesEveryAddAndDestruction) {
    auto* obj = scene().CreateObject("Obj");
    // Both types are asked for while absent on purpose: these two nulls are the answers that must
    // not be repeated once a Marker is added.
    EXPECT_EQ(obj->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(obj->GetComponent<engine::Component>(), nullptr) << "a second type remembered beside the first";
    auto* first = obj->AddComponent<Marker>();
    EXPECT_EQ(obj->GetComponent<Marker>(), first) << "a remembered absence ends when one is added";
    EXPECT_EQ(obj->GetComponent<engine::Component>(), first) << "for every type remembered";
    auto* second = obj->AddComponent<Marker>();
    // Immediate destruction needs no Step: the very next lookup has to pass over the first marker
    // and find the second.
    engine::DestroyImmediate(first);
    EXPECT_EQ(obj->GetComponent<Marker>(), second);
    engine::Destroy(second);
    EXPECT_EQ(obj->GetComponent<Marker>(), second) << "a deferred destruction waits for the frame's end";
    // The step reaches the frame's end, where the deferred destruction is carried out, and the
    // object is back to having no component.
    world.Step();
    EXPECT_EQ(obj->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(obj->GetComponent<engine::Component>(), nullptr);
}

// A type reached through a second base lives at another address than the component.
TEST_F(SceneLookupTest, GetComponentOfASecondBaseGivesItsOwnAddressEveryTime) {
    auto* button = scene().CreateObject("Button")->AddComponent<engine::Button>();
    // The static_cast shifts the pointer to the UIPointerTarget part of the button, so a lookup
    // that handed back the component's address unshifted would not compare equal.
    auto* expected = static_cast<engine::UIPointerTarget*>(button);
    EXPECT_EQ(button->GetComponent<engine::UIPointerTarget>(), expected);
    EXPECT_EQ(button->GetComponent<engine::UIPointerTarget>(), expected) << "and again from memory";
}

// The main camera is the one that has been live longest. The order runs first, second; then second
// alone; then second, first after the return; then first alone; then none.
TEST_F(SceneLookupTest, MainCameraFollowsDeactivationAndDestruction) {
    auto* a = scene().CreateObject("A");
    auto* first = a->AddComponent<engine::Camera>();
    auto* second = scene().CreateObject("B")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), first);
    a->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), second);
    a->SetActive(true);
    EXPECT_EQ(engine::Camera::main(), second) << "cameras count in the order they went live";
    // Destroying the object takes its camera along, so the camera is never destroyed by name here.
    engine::DestroyImmediate(&second->sceneObject());
    EXPECT_EQ(engine::Camera::main(), first);
    engine::DestroyImmediate(a);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

// Leaving marks a hole that the next read closes; a return after that goes to the end.
TEST_F(SceneLookupTest, ALiveListKeepsGoLiveOrderThroughLeavingAndReturning) {
    struct Item {
        engine::LiveSlot liveSlot_;
    };
    // The items are declared before the list, so the list ends first and does not outlive the
    // items it points to.
    Item a, b, c, d;
    engine::LiveList<Item> live;
    // The fifth add repeats b, which is already listed and must keep its second place.
    for (Item* item : {&a, &b, &c, &d, &b}) {
        live.Add(*item);
    }
    EXPECT_EQ(live.items(), (std::vector<Item*>{&a, &b, &c, &d})) << "a second add changes nothing";
    // No read comes between these five calls, so b leaves, returns and leaves again while holes
    // are still open, and the last Remove meets an item that is already gone.
    live.Remove(b);
    live.Remove(d);
    live.Add(b);
    live.Remove(b);
    live.Remove(b);
    EXPECT_EQ(live.items(), (std::vector<Item*>{&a, &c}));
    // From {a, c} the list becomes {a, c, d}, then {c, d}, then {c, d, b}: d and b return in the
    // order of these calls, not in their first order.
    live.Add(d);
    live.Remove(a);
    live.Add(b);
    EXPECT_EQ(live.items(), (std::vector<Item*>{&c, &d, &b}));
    // Item c stood third at first, second after one read and first after the next, so a slot still
    // holding an old position would take out the wrong entry.
    live.Remove(c);
    EXPECT_EQ(live.items(), (std::vector<Item*>{&d, &b})) << "positions are renumbered after a read";
}

// The world-to-local matrix is kept with the world it inverts; every move that changes that world
// (the object's, its parent's, a new parent) must give a matrix that undoes it.
TEST_F(SceneLookupTest, AKeptInverseUndoesEveryMoveOfTheObjectAndItsParents) {
    auto* grand = scene().CreateObject("Grand");
    auto* parent = scene().CreateObject("Parent", grand);
    auto* other = scene().CreateObject("Other");
    other->transform().SetLocalPosition({-7, 2, 9});
    engine::Transform& t = scene().CreateObject("Child", parent)->transform();
    const engine::Vec3 world{10, 20, 30};
    struct Step {
        const char* what;
        std::function<void()> move;
    };
    // The steps add up, each starting from the placement the one before left. The empty first step
    // has an inverse computed before anything moves, so that each later step has an older one to
    // replace.
    const std::vector<Step> steps{
        {"as built", [] {}},
        {"own position",
         [&] {
             t.SetLocalPosition({1, 2, 3});
         }},
        {"parent turned",
         [&] {
             parent->transform().SetLocalRotation(engine::Quat::Euler({0, 90, 0}));
         }},
        {"grandparent scaled",
         [&] {
             grand->transform().SetLocalScale({2, 2, 2});
         }},
        {"new parent", [&] { t.sceneObject().SetParent(other, false); }},
        {"new parent moved",
         [&] {
             other->transform().SetLocalPosition({3, 3, 3});
         }},
    };
    for (const Step& step : steps) {
        step.move();
        // The way in uses the inverse and the way out the current world matrix, so the two cancel
        // only if they belong together. After the child moves to (1, 2, 3), an inverse from the
        // first step would bring back (11, 22, 33). The tolerance below allows for float rounding.
        const engine::Vec3 back = t.TransformPoint(t.InverseTransformPoint(world));
        EXPECT_LT((back - world).Length(), 1e-3f) << step.what;
    }
}

// A watcher is told of its own transform's changes, not an ancestor's, also when no world was
// asked for before it came.
TEST_F(SceneLookupTest, AWatcherHearsOwnPlacementChangesUntilRemoved) {
    struct Counter : engine::TransformWatcher {
        int heard = 0;
        void TransformChanged(engine::Transform& /*transform*/) override { ++heard; }
    };
    auto* parent = scene().CreateObject("Parent");
    auto* other = scene().CreateObject("Other");
    engine::Transform& t = scene().CreateObject("Child", parent)->transform();
    Counter counter;
    t.AddWatcher(counter);

    t.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(counter.heard, 1);
    parent->transform().SetLocalPosition({5, 0, 0});
    EXPECT_EQ(counter.heard, 1) << "an ancestor's move";
    // The parent's 5 plus the child's own 1: the world position did follow the ancestor, although
    // the watcher was not told.
    EXPECT_EQ(t.position().x, 6);
    t.sceneObject().SetParent(other, false);
    EXPECT_EQ(counter.heard, 2) << "a new parent";
    // Passing false keeps the local position, and the new parent stands at the origin, so only the
    // child's own 1 is left.
    EXPECT_EQ(t.position().x, 1);

    t.RemoveWatcher(counter);
    t.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(counter.heard, 2) << "after removal";
}

// Tags are kept once each, for all objects; a tag read must stay right as new tags arrive.
TEST_F(SceneLookupTest, ATagStaysTheObjectsAsNewTagsArrive) {
    auto* player = scene().CreateObject("Player");
    EXPECT_EQ(player->tag(), "Untagged");
    player->SetTag("Player");
    // Held as a reference, not a copy: the hundred tags added next must not move or free the
    // string it refers to.
    const std::string& held = player->tag();
    for (int i = 0; i < 100; ++i) {
        scene().CreateObject("Other")->SetTag("Tag" + std::to_string(i));
    }
    EXPECT_EQ(held, "Player");
    EXPECT_TRUE(player->CompareTag("Player"));
    EXPECT_FALSE(player->CompareTag("Tag0"));
    auto* second = scene().CreateObject("Second");
    second->SetTag("Player");
    EXPECT_EQ(&second->tag(), &held) << "one copy per tag";
    // A new tag must switch this object to another string. Writing over the shared one would
    // change the second object's tag as well.
    player->SetTag("Untagged");
    EXPECT_TRUE(player->CompareTag("Untagged"));
    EXPECT_TRUE(second->CompareTag("Player"));
}

// Rectangles are kept until what they derive from changes: the parent's size and the parent itself.
TEST_F(SceneLookupTest, AKeptRectangleFollowsItsParentsSizeAndAReparenting) {
    auto rectOn = [&](engine::SceneObject* parent, const char* name, Vec2 size) {
        auto* rt = scene().CreateObject(name, parent)->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    };
    auto* wide = rectOn(nullptr, "Wide", {100, 100});
    auto* narrow = rectOn(nullptr, "Narrow", {50, 50});
    auto* child = rectOn(&wide->sceneObject(), "Child", {0, 0});
    // Anchors stretched from corner to corner with a size delta of zero give the child exactly its
    // parent's size, so its rectangle shows which parent size was used.
    child->SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(child->rect().size(), (Vec2{100, 100}));
    // From here on nothing is set on the child's own rectangle; only its parent's size and then
    // its parent change, and both must still reach it.
    wide->SetSizeDelta({300, 100});
    EXPECT_EQ(child->rect().size(), (Vec2{300, 100}));
    child->sceneObject().SetParent(&narrow->sceneObject(), false);
    EXPECT_EQ(child->rect().size(), (Vec2{50, 50}));
}

}  // namespace
