#pragma once

#include <cstdint>

namespace engine {

/// Process-wide table of generation counters, one slot per living owner (every Object, every tween
/// manager). A weak handle keeps the {slot, generation} stamp its target had and reads empty once the
/// slot's generation has moved on, so handles cost no allocation and no atomic count.
///
/// Owners are made, expired and observed on the main thread only: the table takes no lock. Its storage
/// is constant-initialised and never freed, so owners made during static initialisation or destroyed
/// during static destruction still find it.
class LivenessTable {
  public:
    struct Stamp {
        uint32_t slot = 0;
        uint32_t generation = 0;
    };

    /// A free slot (the most recently released first) or a new one at the end.
    static Stamp Acquire();
    /// Moves the slot's generation on, so every stamp taken of it reads dead, and lets a new owner have it.
    static void Release(uint32_t slot);
    /// Only for a stamp that Acquire returned. A slot would have to be reused 2^32 times to revive one.
    static bool IsLive(Stamp stamp) { return generations_[stamp.slot] == stamp.generation; }

  private:
    static void Grow();
    static bool GrowFreeSlots();

    static inline constinit uint32_t* generations_ = nullptr;
    static inline constinit uint32_t size_ = 0;
    static inline constinit uint32_t capacity_ = 0;
    // Released slots, the most recent last. Sized by how many are free at once rather than by the
    // table: a start releases few of its two thousand slots.
    static inline constinit uint32_t* freeSlots_ = nullptr;
    static inline constinit uint32_t freeCount_ = 0;
    static inline constinit uint32_t freeCapacity_ = 0;
};

}  // namespace engine
