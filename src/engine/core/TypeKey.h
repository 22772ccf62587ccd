#pragma once

namespace engine {

/// One address per type: a lookup key that compares in one instruction, unlike type names.
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}

}  // namespace engine
