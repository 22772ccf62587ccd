#include "engine/data/Utf8.h"

namespace engine {

namespace {

bool InRange(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

}  // namespace

size_t Utf8SequenceLength(std::string_view text) {
    auto at = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    unsigned char lead = at(0);
    if (InRange(lead, 0xC2, 0xDF)) {
        return InRange(at(1)) ? 2 : 0;
    }
    if (InRange(lead, 0xE0, 0xEF)) {
        // After E0 no overlong form, after ED no surrogate.
        unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return InRange(at(1), low, high) && InRange(at(2)) ? 3 : 0;
    }
    if (InRange(lead, 0xF0, 0xF4)) {
        // After F0 no overlong form, after F4 nothing past U+10FFFF.
        unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return InRange(at(1), low, high) && InRange(at(2)) && InRange(at(3)) ? 4 : 0;
    }
    return 0;
}

}  // namespace engine
