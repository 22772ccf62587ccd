/*
 * Checks two pools, one for plain objects held by shared_ptr and one for components that live in a
 * scene. Both fixtures give their pool a factory that counts in made, so a test can tell a reused
 * object from a new one. Release runs the object's hook, which may mark it Recycled, and then
 * keeps the object if it is not marked and there is room under the capacity. Allocate hands out
 * the object kept last or calls the factory. An object turned away is merely let go by the plain
 * pool but destroyed in the scene by the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "framework/ComponentEx.h"
#include "framework/Facade.h"
#include "framework/ObjectPool.h"
#include "framework/Poolable.h"
#include "framework/SceneObjectPool.h"
#include "support/Harness.h"

namespace zentik::framework {
namespace {

// ---- plain objects ----

class Item : public Poolable {
  public:
    explicit Item(int id) : id(id) {}
    void OnPoolableAllocated() override { ++allocated; }
    // The hook can change the object's state during the release, so the pool has to look at the
    // state after calling it.
    void OnPoolableReleased() override {
        ++released;
        if (recycleOnRelease) {
            SetAllocateState(AllocateState::Recycled);
        }
    }
    int id;
    int allocated = 0;
    int released = 0;
    bool recycleOnRelease = false;
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    ObjectPool<Item> MakePool(int32_t capacity) {
        // The factory captures the fixture, so the pool must not outlive it. Ids start at 1 and
        // match the number of objects made.
        return ObjectPool<Item>([this] { return std::make_shared<Item>(++made); }, capacity);
    }
    int made = 0;
};

TEST_F(ObjectPoolTest, KeepsUpToCapacityAndHandsOutTheLastReleasedFirst) {
    auto pool = MakePool(2);
    auto a = pool.Allocate();
    auto b = pool.Allocate();
    auto c = pool.Allocate();
    std::weak_ptr<Item> watch = c;
    EXPECT_EQ(made, 3);

    pool.Release(a);
    pool.Release(b);
    // Moving c hands over the last strong reference. With a and b filling the capacity of 2, the
    // pool refuses c and the object dies, which the weak pointer shows.
    pool.Release(std::move(c));
    EXPECT_TRUE(watch.expired());  // dropped: nobody holds it any more
    EXPECT_EQ(b->released, 1);

    EXPECT_EQ(pool.Allocate(), b);
    // The hook runs for new objects as well as reused ones: once at creation and once here.
    EXPECT_EQ(b->allocated, 2);
    EXPECT_EQ(pool.Allocate(), a);
    // Both kept objects are out again and c is gone, so the factory makes number 4.
    EXPECT_EQ(pool.Allocate()->id, 4);
}

TEST_F(ObjectPoolTest, CapacityDecidesEachReleaseAndLoweringItKeepsWhatIsHeld) {
    auto none = MakePool(0);
    none.Release(none.Allocate());
    none.Allocate();
    EXPECT_EQ(made, 2);

    // Restarts the numbering, because both pools of this case share the fixture's counter.
    made = 0;
    auto pool = MakePool(5);
    std::vector<std::shared_ptr<Item>> held;
    for (int i = 0; i < 5; ++i) {
        held.push_back(pool.Allocate());
    }
    for (int i = 0; i < 4; ++i) {
        pool.Release(held[i]);
    }
    // Lowering the capacity does not trim the four objects already held; it just affects later
    // releases. The fifth is refused, the next four allocations use up the stock, and the one
    // after that gets id 6.
    pool.SetCapacity(1);
    pool.Release(held[4]);  // refused: 4 kept, capacity 1
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(pool.Allocate(), held[4]);
    }
    EXPECT_EQ(made, 5);
    EXPECT_EQ(pool.Allocate()->id, 6);
}

TEST_F(ObjectPoolTest, RecycledObjectIsNeverKeptAndAllocationMakesItInUse) {
    auto pool = MakePool(10);
    auto item = pool.Allocate();
    item->recycleOnRelease = true;
    pool.Release(item);
    EXPECT_NE(pool.Allocate(), item);

    // This factory delivers an object already marked Recycled. Allocate must set it to InUse, or
    // its next release would throw it away.
    ObjectPool<Item> stale(
        [] {
            auto recycled = std::make_shared<Item>(0);
            recycled->SetAllocateState(AllocateState::Recycled);
            return recycled;
        },
        1);
    EXPECT_EQ(stale.Allocate()->allocateState(), AllocateState::InUse);
}

TEST_F(ObjectPoolTest, ClearForgetsWithoutHooks) {
    auto pool = MakePool(3);
    auto a = pool.Allocate();
    pool.Release(a);
    pool.Clear();
    EXPECT_NE(pool.Allocate(), a);
    EXPECT_EQ(made, 2);
    // Both counts come from the Allocate and Release above; Clear adds nothing to either.
    EXPECT_EQ(a->released, 1);
    EXPECT_EQ(a->allocated, 1);
}

// ---- scene objects ----

class Piece : public ComponentEx {
  public:
    std::vector<std::string> ListNotificationInterests() override { return {"Ping"}; }
    void HandleNotification(INotification&) override { ++pings; }
    // Noted before the base class acts: false for a piece fresh from the factory, true for one
    // taken from the pool.
    void OnPoolableAllocated(bool isReuse) override {
        reuseFlags.push_back(isReuse);
        ComponentEx::OnPoolableAllocated(isReuse);
    }
    void OnPoolableReleased() override {
        ComponentEx::OnPoolableReleased();
        if (recycleOnRelease) {
            SetAllocateState(AllocateState::Recycled);
        }
    }
    int32_t id() const { return m_ID; }
    // Empty while the piece is released, since it then has no mediator name.
    std::optional<std::string> registeredName() const { return mediatorName(); }
    using ComponentEx::StartScheduler;

    std::vector<bool> reuseFlags;
    int pings = 0;
    bool recycleOnRelease = false;
};

class SceneObjectPoolTest : public ::testing::Test {
  protected:
    // The factory returns the scene object, not the Piece; the pool finds the component on it.
    SceneObjectPool<Piece> MakePool(int32_t capacity) {
        return SceneObjectPool<Piece>(
            [this] {
                engine::SceneObject* object = harness.scene().CreateObject("Piece" + std::to_string(++made));
                object->AddComponent<Piece>();
                return object;
            },
            capacity);
    }
    test::Harness harness;
    int made = 0;
};

TEST_F(SceneObjectPoolTest, KeepsUpToCapacityDestroysTheRestAndReusesLastReleasedFirst) {
    auto pool = MakePool(2);
    Piece* a = pool.Allocate();
    Piece* b = pool.Allocate();
    // A Ref turns false once its target is destroyed, so it can be tested after the release, when
    // a raw pointer would dangle.
    engine::Ref<Piece> c = pool.Allocate();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(a->reuseFlags, std::vector<bool>{false});

    pool.Release(a);
    pool.Release(b);
    pool.Release(c.get());
    EXPECT_FALSE(c);  // destroyed at once, not at the end of the frame

    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(b->reuseFlags, (std::vector<bool>{false, true}));
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(made, 3);
}

TEST_F(SceneObjectPoolTest, ReleasedPieceHearsNothingAndReuseRegistersTheNextNumber) {
    auto pool = MakePool(4);
    Piece* a = pool.Allocate();  // woke as "1" and keeps it: not reused
    Piece* b = pool.Allocate();  // "2"
    EXPECT_EQ(a->registeredName(), "1");

    pool.Release(b);
    EXPECT_EQ(b->registeredName(), std::nullopt);
    Facade::getInstance().SendNotification("Ping");
    EXPECT_EQ(b->pings, 0);
    EXPECT_EQ(a->pings, 1);

    EXPECT_EQ(pool.Allocate(), b);
    // Numbers are not handed out twice. The piece woke as "2", lost that name on release and
    // registers as "3" on reuse, while its m_ID stays 2. Code must not take the id for the current
    // mediator name.
    EXPECT_EQ(b->registeredName(), "3");
    EXPECT_EQ(b->id(), 2);
    EXPECT_FALSE(Facade::getInstance().HasMediator("2"));
    Facade::getInstance().SendNotification("Ping");
    EXPECT_EQ(b->pings, 1);
}

TEST_F(SceneObjectPoolTest, ReleaseStopsThePiecesRoutines) {
    auto pool = MakePool(1);
    Piece* piece = pool.Allocate();
    int calls = 0;
    piece->StartScheduler(
        10, [&](int32_t) { ++calls; }, 0, 0);
    pool.Release(piece);
    harness.Step(3);
    // The one call happened before the release, as no frame had been stepped by then. A routine
    // that survived the release could have added more during the three steps.
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneObjectPoolTest, ZeroCapacityAndRecycledPiecesAreDestroyed) {
    auto none = MakePool(0);
    engine::Ref<Piece> first = none.Allocate();
    none.Release(first.get());
    EXPECT_FALSE(first);

    auto pool = MakePool(5);
    engine::Ref<Piece> recycled = pool.Allocate();
    // There is plenty of room in this pool, so the mark alone causes the destruction.
    recycled->recycleOnRelease = true;
    pool.Release(recycled.get());
    EXPECT_FALSE(recycled);
}

TEST_F(SceneObjectPoolTest, ClearLeavesObjectsInTheSceneAndTheFactoryMakesTheNext) {
    auto pool = MakePool(2);
    engine::Ref<Piece> kept = pool.Allocate();
    pool.Release(kept.get());
    pool.Clear();
    EXPECT_NE(pool.Allocate(), kept.get());
    // Clear drops the pool's references but destroys nothing: the piece lives on in the scene, and
    // its cleanup is up to others.
    EXPECT_TRUE(kept);
    EXPECT_EQ(made, 2);
}

TEST_F(SceneObjectPoolTest, KeptObjectDestroyedElsewhereIsSkipped) {
    auto pool = MakePool(2);
    Piece* piece = pool.Allocate();
    pool.Release(piece);
    // The pool is not told about this. Allocate has to notice that the kept entry is dead and go
    // on to the factory, hence two objects made.
    engine::DestroyImmediate(&piece->sceneObject());
    pool.Allocate();
    EXPECT_EQ(made, 2);
}

TEST_F(SceneObjectPoolTest, KeptObjectsDestroyedElsewhereLeaveRoomForTheNextRelease) {
    auto pool = MakePool(1);
    Piece* gone = pool.Allocate();
    engine::Ref<Piece> next = pool.Allocate();
    pool.Release(gone);
    engine::DestroyImmediate(&gone->sceneObject());

    // The dead entry must not count towards the capacity of 1; otherwise this piece would be
    // refused and destroyed.
    pool.Release(next.get());
    ASSERT_TRUE(next);
    EXPECT_EQ(pool.Allocate(), next.get());
}

TEST_F(SceneObjectPoolTest, FactoryObjectWithoutThePooledComponentIsAClearError) {
    SceneObjectPool<Piece> pool([this] { return harness.scene().CreateObject("Bare"); }, 1);
    try {
        pool.Allocate();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        // The message has to name the scene object, so that a wrongly built prefab or factory can
        // be found from the error alone.
        EXPECT_NE(std::string(e.what()).find("Bare"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zentik::framework
