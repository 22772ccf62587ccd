#include "engine/core/LivenessTable.h"

#include <cstdlib>
#include <new>

namespace engine {

namespace {

uint32_t* Reallocated(uint32_t* block, uint32_t count) {
    auto* grown = static_cast<uint32_t*>(std::realloc(block, sizeof(uint32_t) * count));
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    return grown;
}

}  // namespace

LivenessTable::Stamp LivenessTable::Acquire() {
    if (freeCount_ != 0) {
        const uint32_t slot = freeSlots_[--freeCount_];
        return {slot, generations_[slot]};
    }
    if (size_ == capacity_) {
        Grow();
    }
    const uint32_t slot = size_++;
    generations_[slot] = 0;
    return {slot, 0};
}

void LivenessTable::Release(uint32_t slot) {
    ++generations_[slot];
    // Release runs in destructors: without room for the slot, it is never reused instead.
    if (freeCount_ == freeCapacity_ && !GrowFreeSlots()) {
        return;
    }
    freeSlots_[freeCount_++] = slot;
}

void LivenessTable::Grow() {
    // Doubling keeps growth amortised; a start-up makes about two thousand objects.
    const uint32_t capacity = capacity_ == 0 ? 1024 : capacity_ * 2;
    generations_ = Reallocated(generations_, capacity);
    capacity_ = capacity;
}

bool LivenessTable::GrowFreeSlots() {
    const uint32_t capacity = freeCapacity_ == 0 ? 64 : freeCapacity_ * 2;
    auto* grown = static_cast<uint32_t*>(std::realloc(freeSlots_, sizeof(uint32_t) * capacity));
    if (grown == nullptr) {
        return false;
    }
    freeSlots_ = grown;
    freeCapacity_ = capacity;
    return true;
}

}  // namespace engine
