#pragma once

#include <string>

namespace zentik {

/// A named on/off switch of the app configuration.
struct Toggle {
    std::string name;
    bool on = false;

    template <class F>
    void Reflect(F& f) {
        f("name", name)("on", on);
    }
};

}  // namespace zentik
