#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ObserverList.h"

namespace zentik::framework {

/// The observer lists by notification name. Every send looks its name up here, so the lookup takes
/// no lock (the bus is used from the main thread only) and reads a name in a few loads: its length
/// and its first and last eight bytes, which are the whole name up to sixteen characters. Slots are
/// never freed: an emptied name keeps its slot with no list, and the game has a few dozen names.
class ObserverTable {
  public:
    ObserverTable();

    /// A hold on the name's list, empty when the name has none.
    ObserverList::Hold Find(std::string_view name) const {
        const size_t index = IndexOf(Key(name));
        return index != kNone ? slots_[index].list : ObserverList::Hold();
    }
    /// Appends the observer; a mediator's observer comes with its mediator, which delivery calls.
    void Append(const std::string& name, std::shared_ptr<IObserver> observer, IMediator* mediator = nullptr);
    /// Removes the first observer of the context; the name loses its list when it empties.
    void RemoveFirst(const std::string& name, NotifyContext context);
    size_t Count(std::string_view name) const;
    bool Contains(std::string_view name) const;

  private:
    template <size_t Count>
    static uint64_t Load(const char* bytes) {
        uint64_t value = 0;
        std::memcpy(&value, bytes, Count);
        return value;
    }
    static uint64_t Byte(char c) { return static_cast<unsigned char>(c); }

    /// A name as the table compares it.
    struct Key {
        explicit Key(std::string_view name) : text(name), size(name.size()) {
            const char* bytes = name.data();
            if (size >= 8) {
                head = Load<8>(bytes);
                tail = Load<8>(bytes + size - 8);
            } else if (size >= 4) {
                head = Load<4>(bytes);
                tail = Load<4>(bytes + size - 4);
            } else if (size > 0) {
                head = Byte(bytes[0]) | Byte(bytes[size / 2]) << 8 | Byte(bytes[size - 1]) << 16;
            }
        }
        /// Multiplicative hashing: the table indexes by the product's top bits.
        uint64_t Hash() const { return (head ^ std::rotl(tail, 29) ^ size) * 0x9E3779B97F4A7C15ull; }

        std::string_view text;
        uint64_t head = 0;
        uint64_t tail = 0;
        size_t size = 0;
    };
    struct Slot {
        bool used = false;
        uint64_t head = 0;
        uint64_t tail = 0;
        size_t size = 0;
        ObserverList::Hold list;
        std::string name;

        Key key() const { return Key(name); }
        bool Holds(const Key& key) const {
            return size == key.size && head == key.head && tail == key.tail &&
                   (size <= 16 || std::memcmp(name.data() + 8, key.text.data() + 8, size - 16) == 0);
        }
    };

    static constexpr size_t kNone = ~size_t{0};

    /// The slot of the name, kNone when it has none.
    size_t IndexOf(const Key& key) const {
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (!slot.used) {
                return kNone;
            }
            if (slot.Holds(key)) {
                return i;
            }
        }
    }
    size_t Home(const Key& key) const { return static_cast<size_t>(key.Hash() >> shift_); }
    size_t FreeIndex(const Key& key) const;
    Slot& SlotFor(const std::string& name);
    void Grow();

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 0;
    size_t used_ = 0;
};

}  // namespace zentik::framework
