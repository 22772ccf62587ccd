#pragma once

#include <string>

namespace zentik {

/// A named text of the app configuration ("AppUrl": the store page).
struct KV {
    std::string key;
    std::string value;

    template <class F>
    void Reflect(F& f) {
        f("key", key)("value", value);
    }
};

}  // namespace zentik
