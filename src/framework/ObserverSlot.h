#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/ObserverList.h"

namespace zentik::framework {

/// A name's place in the ObserverTable. It keeps its list's entries beside the list, so a send
/// reaches them without going through the list.
struct alignas(64) ObserverSlot {
    uint64_t head = 0;
    uint64_t tail = 0;
    size_t size = 0;
    ObserverList::Hold list;
    const ObserverList::Entry* first = nullptr;
    const ObserverList::Entry* last = nullptr;
    bool used = false;
};

}  // namespace zentik::framework
