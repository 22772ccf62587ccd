#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/IPoolable.h"

namespace zentik::framework {

/// Keeps up to Capacity released objects for reuse, handed out last in, first out; creates one
/// through the factory when none is kept. A dropped object is simply no longer shared by the pool.
template <class U>
requires std::derived_from<U, IPoolable>
class ObjectPool {
  public:
    ObjectPool(std::function<std::shared_ptr<U>()> factory, int32_t capacity)
        : factory(std::move(factory)), capacity_(capacity) {}

    int32_t Capacity() const { return capacity_; }
    /// Lowering it keeps the objects already kept.
    void SetCapacity(int32_t capacity) { capacity_ = capacity; }

    /// Forgets the kept objects without calling any hook.
    void Clear() { items.Clear(); }

    std::shared_ptr<U> Allocate() {
        std::shared_ptr<U> item = items.TryPop();
        if (!item) {
            item = factory();
        }
        item->SetAllocateState(AllocateState::InUse);
        item->OnPoolableAllocated();
        return item;
    }

    /// The hook runs before the state is read: an object that marks itself Recycled is dropped.
    void Release(std::shared_ptr<U> target) {
        target->OnPoolableReleased();
        if (target->allocateState() == AllocateState::InUse && Count() < capacity_) {
            items.Push(std::move(target));
        }
    }

  protected:
    /// A stack whose single push, pop and count are atomic.
    class ConcurrentStack {
      public:
        void Push(std::shared_ptr<U> item) {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        std::shared_ptr<U> TryPop() {
            std::lock_guard lock(mutex_);
            if (items_.empty()) {
                return nullptr;
            }
            std::shared_ptr<U> item = std::move(items_.back());
            items_.pop_back();
            return item;
        }
        int32_t Count() const {
            std::lock_guard lock(mutex_);
            return static_cast<int32_t>(items_.size());
        }
        void Clear() {
            std::lock_guard lock(mutex_);
            items_.clear();
        }

      private:
        mutable std::mutex mutex_;
        std::vector<std::shared_ptr<U>> items_;
    };

    ConcurrentStack items;

  private:
    int32_t Count() const { return items.Count(); }

    std::function<std::shared_ptr<U>()> factory;
    int32_t capacity_;
};

}  // namespace zentik::framework
