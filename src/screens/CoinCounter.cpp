/*
 * Animates a coin label towards a new amount by repeatedly reading its text, adding a step and
 * writing it back. The label itself holds the running value, and each step passes through the same
 * clamped addition.
 */
#include "screens/CoinCounter.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "framework/Saturating.h"

namespace screens {

int LabelNumber(const engine::Text& label) {
    int value = 0;
    const std::string& text = label.text;
    // On failure from_chars leaves value at 0. It stops at the first non-digit, so "12 coins"
    // reads as 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int CoinBalanceAfter(int balance, int change) {
    return std::max(0, zentik::framework::Saturating::Add(balance, change));
}

engine::Routine CountLabel(engine::Ref<engine::Text> label, int value) {
    // Wide: the magnitude of the most negative change does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    if (magnitude == 0) {
        co_return;
    }
    const float duration = 0.2f / static_cast<float>(magnitude);
    // Rounds up: 31 gives steps of 2. After fifteen of them i is 30, the inner loop cuts the step
    // to 1, and the count ends exactly on 31.
    long long multiple = (magnitude + 29) / 30;
    for (long long i = 0; i < magnitude; i += multiple) {
        while (i + multiple > magnitude) {
            --multiple;
        }
        if (engine::Text* text = label.get()) {
            long long step = value >= 1 ? multiple : -multiple;
            text->text = std::to_string(
                CoinBalanceAfter(LabelNumber(*text), zentik::framework::Saturating::Clamp(step)));
        }
        co_await engine::WaitSeconds{duration};
    }
}

}  // namespace screens
