#include "framework/ObserverTable.h"

#include <algorithm>
#include <bit>

namespace zentik::framework {

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

ObserverTable::ObserverTable()
    : slots_(kFirstSlots), mask_(kFirstSlots - 1), shift_(64 - std::countr_zero(kFirstSlots)) {}

ObserverTable::Slot& ObserverTable::SlotFor(const std::string& name) {
    const Key key(name);
    if (size_t found = IndexOf(key); found != kNone) {
        return slots_[found];
    }
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    Slot& slot = slots_[FreeIndex(key)];
    slot.used = true;
    slot.head = key.head;
    slot.tail = key.tail;
    slot.size = key.size;
    slot.name = name;
    ++used_;
    return slot;
}

void ObserverTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.size() * 2);
    mask_ = slots_.size() - 1;
    shift_ = 64 - std::countr_zero(slots_.size());
    for (Slot& slot : old) {
        if (slot.used) {
            slots_[FreeIndex(slot.key())] = std::move(slot);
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
}

void ObserverTable::RemoveFirst(const std::string& name, NotifyContext context) {
    const size_t found = IndexOf(Key(name));
    if (found == kNone || !slots_[found].list) {
        return;
    }
    Slot& slot = slots_[found];
    const ObserverList::Observers& current = slot.list.observers();
    auto match = std::find_if(current.begin(), current.end(), [&](const auto& entry) {
        return entry.observer->CompareNotifyContext(context);
    });
    if (match == current.end()) {
        return;
    }
    const auto index = match - current.begin();
    ObserverList::Observers& observers = slot.list.Writable();
    observers.erase(observers.begin() + index);
    if (observers.empty()) {
        slot.list = ObserverList::Hold();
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
