/*
 * Files observer lists under notification names in an open-addressed hash table with linear
 * probing. Changes go through SlotFor or MutableSlotOf to a slot, alter its list through Writable,
 * then call Refresh so the entry pointers a send reads match the list. Growing moves the slots and
 * changes the layout number, which makes a NotificationName look up its slot again.
 */
#include "framework/ObserverTable.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace zentik::framework {

namespace {

// A power of two, as the mask and shift require: 64 slots give mask 63 and shift 58, so the hash's
// top six bits pick the home slot.
constexpr size_t kFirstSlots = 64;

}  // namespace

ObserverTable::ObserverTable()
    : slots_(kFirstSlots),
      names_(kFirstSlots),
      mask_(kFirstSlots - 1),
      shift_(64 - std::countr_zero(kFirstSlots)) {}

ObserverTable::Slot& ObserverTable::SlotFor(const std::string& name) {
    if (Slot* found = MutableSlotOf(name)) {
        return *found;
    }
    // Keeps at least half the slots free, so each probe ends at an unused one: of 64 slots, 32
    // fill up and the 33rd name doubles the table.
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const Key key(name);
    Slot slot;
    slot.used = true;
    slot.head = key.head;
    slot.tail = key.tail;
    slot.size = key.size;
    const size_t index = FreeIndex(key);
    slots_[index] = std::move(slot);
    names_[index] = name;
    ++used_;
    return slots_[index];
}

// Starts at 1 because 0 marks a NotificationName not yet resolved. The counter is shared by all
// tables, so a slot cached from one table never passes for another's.
uint64_t ObserverTable::NewLayout() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ObserverTable::Resolve(const NotificationName& name) {
    const Slot& slot = SlotFor(name.text());
    name.slot_ = &slot;
    // Read after SlotFor, which may grow the table and change the layout.
    name.layout_ = layout_;
}

void ObserverTable::Grow() {
    layout_ = NewLayout();
    std::vector<Slot> oldSlots = std::move(slots_);
    std::vector<std::string> oldNames = std::move(names_);
    slots_ = std::vector<Slot>(oldSlots.size() * 2);
    names_ = std::vector<std::string>(oldSlots.size() * 2);
    mask_ = slots_.size() - 1;
    shift_ = 64 - std::countr_zero(slots_.size());
    for (size_t i = 0; i < oldSlots.size(); ++i) {
        if (oldSlots[i].used) {
            // The home index depends on the new mask and shift, so each name is hashed and placed
            // again.
            const size_t index = FreeIndex(Key(oldNames[i]));
            slots_[index] = std::move(oldSlots[i]);
            names_[index] = std::move(oldNames[i]);
        }
    }
}

const ObserverTable::Slot* ObserverTable::LongSlotOf(std::string_view name) const {
    const Key key(name);
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (!slot.used) {
            return nullptr;
        }
        if (slot.size == key.size && slot.head == key.head && slot.tail == key.tail &&
            std::memcmp(names_[i].data() + 8, key.text.data() + 8, key.size - 16) == 0) {
            return &slot;
        }
    }
}

size_t ObserverTable::FreeIndex(const Key& key) const {
    size_t i = Home(key);
    while (slots_[i].used) {
        i = (i + 1) & mask_;
    }
    return i;
}

void ObserverTable::Append(const std::string& name, std::shared_ptr<IObserver> observer,
                           IMediator* mediator) {
    Slot& slot = SlotFor(name);
    if (!slot.list) {
        slot.list = ObserverList::Make();
    }
    slot.list.Writable().push_back({std::move(observer), mediator});
    // The push may have reallocated the entries or moved the slot to a copied list, leaving the
    // old pointers stale.
    Refresh(slot);
}

void ObserverTable::RemoveFirst(const std::string& name, NotifyContext context) {
    Slot* found = MutableSlotOf(name);
    if (found == nullptr || !found->list) {
        return;
    }
    Slot& slot = *found;
    const ObserverList::Observers& current = slot.list.observers();
    auto match = std::find_if(current.begin(), current.end(), [&](const auto& entry) {
        return entry.observer->CompareNotifyContext(context);
    });
    if (match == current.end()) {
        return;
    }
    // An index, not the iterator, because Writable may switch to a copy while a delivery holds the
    // list.
    const auto index = match - current.begin();
    ObserverList::Observers& observers = slot.list.Writable();
    observers.erase(observers.begin() + index);
    if (observers.empty()) {
        // Contains reports whether a list exists, so an emptied one must go.
        slot.list = ObserverList::Hold();
    }
    Refresh(slot);
}

void ObserverTable::Refresh(Slot& slot) {
    slot.first = nullptr;
    slot.last = nullptr;
    if (slot.list) {
        const ObserverList::Observers& observers = slot.list.observers();
        slot.first = observers.data();
        slot.last = observers.data() + observers.size();
    }
}

size_t ObserverTable::Count(std::string_view name) const {
    ObserverList::Hold list = Find(name);
    return list ? list.observers().size() : 0;
}

bool ObserverTable::Contains(std::string_view name) const {
    return static_cast<bool>(Find(name));
}

}  // namespace zentik::framework
