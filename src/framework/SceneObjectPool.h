#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/ComponentEx.h"

namespace zentik::framework {

/// Keeps up to Capacity released scene objects for reuse, last in, first out; creates one through
/// the factory when none is kept. A released object that is not kept is destroyed at once.
/// Main thread only. It changes neither the active flag nor the parent of the objects.
template <class U>
requires std::derived_from<U, ComponentEx>
class SceneObjectPool {
  public:
    SceneObjectPool(std::function<engine::SceneObject*()> factory, int32_t capacity)
        : factory(std::move(factory)), capacity_(capacity) {}

    int32_t Capacity() const { return capacity_; }
    /// Lowering it keeps the objects already kept.
    void SetCapacity(int32_t capacity) { capacity_ = capacity; }

    /// Forgets the kept objects; they stay in the scene and no hook is called.
    void Clear() { items.clear(); }

    U* Allocate() {
        bool isReuse = false;
        engine::SceneObject* object = PopLive();
        if (object != nullptr) {
            isReuse = true;
        } else {
            object = factory();
        }
        U& component = PooledComponent(object);
        component.SetAllocateState(AllocateState::InUse);
        component.OnPoolableAllocated(isReuse);
        return &component;
    }

    /// The hook runs before the state is read: an object that marks itself Recycled is destroyed.
    void Release(U* target) {
        target->OnPoolableReleased();
        if (target->allocateState() == AllocateState::InUse && Count() < capacity_) {
            items.emplace_back(&target->sceneObject());
        } else {
            engine::DestroyImmediate(&target->sceneObject());
        }
    }

  protected:
    /// Weak handles: an object destroyed by someone else while kept is skipped, not reused.
    std::vector<engine::Ref<engine::SceneObject>> items;

  private:
    /// Only live handles count against the capacity; dead ones are dropped on the way.
    int32_t Count() {
        std::erase_if(items, [](const engine::Ref<engine::SceneObject>& item) { return !item; });
        return static_cast<int32_t>(items.size());
    }

    engine::SceneObject* PopLive() {
        while (!items.empty()) {
            engine::SceneObject* object = items.back().get();
            items.pop_back();
            if (object != nullptr) {
                return object;
            }
        }
        return nullptr;
    }

    static U& PooledComponent(engine::SceneObject* object) {
        if (object == nullptr) {
            throw std::logic_error("SceneObjectPool: the factory returned no scene object");
        }
        U* component = object->GetComponent<U>();
        if (component == nullptr) {
            throw std::logic_error("SceneObjectPool: scene object " + object->name() +
                                   " carries no component of the pooled type");
        }
        return *component;
    }

    std::function<engine::SceneObject*()> factory;
    int32_t capacity_;
};

}  // namespace zentik::framework
