#pragma once

#include <cstdint>

#include "engine/core/Math.h"

/// A colour of four 8-bit components, as the catalogues write it: {"r", "g", "b", "a"} in 0..255.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    Color32() = default;
    Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}

    /// The same colour in the 0..1 range of a material colour.
    engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    bool operator==(const Color32&) const = default;

    template <class F>
    void Reflect(F& f) {
        f("r", r)("g", g)("b", b)("a", a);
    }
};
