/*
 * Keeps the handles in a union whose active member follows capacity_: one_ while it is 0, many_
 * afterwards. Growth is one way, as erase and clear keep the heap array.
 */
#include "engine/core/ComponentList.h"

#include <utility>

#include "engine/core/Component.h"

namespace engine {

namespace {
constexpr uint32_t kFirstHeapCapacity = 4;
}  // namespace

ComponentList::ComponentList() : one_() {}

ComponentList::~ComponentList() {
    clear();
    if (inPlace()) {
        std::destroy_at(&one_);
    } else {
        delete[] many_;
    }
}

void ComponentList::Grow() {
    const uint32_t capacity = inPlace() ? kFirstHeapCapacity : capacity_ * 2;
    auto* grown = new value_type[capacity];
    value_type* old = data();
    for (uint32_t i = 0; i < size_; ++i) {
        grown[i] = std::move(old[i]);
    }
    // one_ is empty after the move, but its lifetime must still end before many_ takes over the
    // same storage.
    if (inPlace()) {
        std::destroy_at(&one_);
    } else {
        delete[] many_;
    }
    many_ = grown;
    capacity_ = capacity;
}

void ComponentList::push_back(value_type component) {
    if (size_ == (inPlace() ? 1U : capacity_)) {
        Grow();
    }
    data()[size_] = std::move(component);
    ++size_;
}

void ComponentList::erase(const_iterator at) {
    value_type* items = data();
    const auto index = static_cast<uint32_t>(at - items);
    // Destroyed once the list is whole again, in case it looks at its object's components.
    value_type gone = std::move(items[index]);
    // Erasing B from A, B, C leaves A, C and an empty last handle, which drops out with size_.
    for (uint32_t i = index; i + 1 < size_; ++i) {
        items[i] = std::move(items[i + 1]);
    }
    --size_;
}

void ComponentList::clear() {
    value_type* items = data();
    // size_ keeps its old value during the loop, so a destructor that reads the list meets null
    // handles for components already gone.
    for (uint32_t i = 0; i < size_; ++i) {
        items[i].reset();
    }
    size_ = 0;
}

}  // namespace engine
