#pragma once

#include "engine/data/Json.h"
#include "services/Color32.h"

/// A colour theme of the board: the frame and the two colours of the chequered floor.
struct ThemeData {
    int themeId = -1;
    Color32 colorFrame{255, 235, 4, 255};
    Color32 colorBlock01{0, 0, 0, 255};
    Color32 colorBlock02{255, 255, 255, 255};

    bool operator==(const ThemeData&) const = default;

    template <class F>
    void Reflect(F& f) {
        f("themeId", themeId)("colorFrame", colorFrame)("colorBlock01", colorBlock01)("colorBlock02",
                                                                                      colorBlock02);
    }
};

void to_json(engine::Json& json, const ThemeData& theme);
/// Absent keys keep their defaults, unknown keys are ignored; a value of the wrong kind throws.
void from_json(const engine::Json& json, ThemeData& theme);
