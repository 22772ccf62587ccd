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
    if (firstFree_ != kNoSlot) {
        const uint32_t slot = firstFree_;
        firstFree_ = nextFree_[slot];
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
    nextFree_[slot] = firstFree_;
    firstFree_ = slot;
}

void LivenessTable::Grow() {
    // Doubling keeps growth amortised; a start-up makes about two thousand objects.
    const uint32_t capacity = capacity_ == 0 ? 1024 : capacity_ * 2;
    generations_ = Reallocated(generations_, capacity);
    nextFree_ = Reallocated(nextFree_, capacity);
    capacity_ = capacity;
}

}  // namespace engine
