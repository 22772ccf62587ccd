#pragma once

#include <string>

namespace zentik {

/// A push message described by the configuration; Toggle says whether it is enabled.
struct PushItem {
    std::string Name;
    bool Toggle = false;
    std::string Type;
    std::string Date;
    std::string Text;

    template <class F>
    void Reflect(F& f) {
        f("Name", Name)("Toggle", Toggle)("Type", Type)("Date", Date)("Text", Text);
    }
};

}  // namespace zentik
