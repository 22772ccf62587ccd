#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/NotificationName.h"
#include "framework/ObserverList.h"
#include "framework/ObserverSlot.h"

namespace zentik::framework {

/// The observer lists by notification name. Every send looks its name up here, so the lookup takes
/// no lock (the bus is used from the main thread only) and reads a name in a few loads: its length
/// and its first and last eight bytes, which are the whole name up to sixteen characters. Slots are
/// never freed: an emptied name keeps its slot with no list, and the game has a few dozen names.
class ObserverTable {
  public:
    using Slot = ObserverSlot;

    ObserverTable();

    /// A hold on the name's list, empty when the name has none.
    ObserverList::Hold Find(std::string_view name) const {
        const Slot* slot = SlotOf(name);
        return slot != nullptr ? slot->list : ObserverList::Hold();
    }
    /// The name's slot, null when it has none. A send copies what it needs out of it: a handler
    /// that adds a name may move every slot.
    const Slot* SlotOf(std::string_view name) const {
        const Key key(name);
        if (key.size > 16) {
            return LongSlotOf(name);
        }
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (!slot.used) {
                return nullptr;
            }
            if (slot.size == key.size && slot.head == key.head && slot.tail == key.tail) {
                return &slot;
            }
        }
    }
    /// The name's slot, made if the name has none, found once for as long as the table keeps its
    /// layout. The same care as above: a handler may move it.
    const Slot& SlotOf(const NotificationName& name) {
        if (name.layout_ != layout_) [[unlikely]] {
            Resolve(name);
        }
        return *name.slot_;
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

    /// The slot of a name longer than its key's sixteen bytes, which compares the rest too. It
    /// takes the name, not the key, so a send keeps its key in registers.
    const Slot* LongSlotOf(std::string_view name) const;
    size_t Home(const Key& key) const { return static_cast<size_t>(key.Hash() >> shift_); }
    size_t FreeIndex(const Key& key) const;
    Slot* MutableSlotOf(const std::string& name) { return const_cast<Slot*>(SlotOf(name)); }
    Slot& SlotFor(const std::string& name);
    void Grow();
    void Resolve(const NotificationName& name);
    static uint64_t NewLayout();
    /// Keeps the slot's entries on its list after a change.
    static void Refresh(Slot& slot);

    std::vector<Slot> slots_;
    /// Each slot's name, at the slot's index: only long names and growing read them.
    std::vector<std::string> names_;
    size_t mask_ = 0;
    int shift_ = 0;
    size_t used_ = 0;
    /// Unique to this table and its current slot array, never zero.
    uint64_t layout_ = NewLayout();
};

}  // namespace zentik::framework
