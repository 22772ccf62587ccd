#include "screens/CoinCounter.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace screens {

int LabelNumber(const engine::Text& label) {
    int value = 0;
    const std::string& text = label.text;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

engine::Routine CountLabel(engine::Ref<engine::Text> label, int value) {
    const int magnitude = std::abs(value);
    if (magnitude == 0) {
        co_return;
    }
    const float duration = 0.2f / static_cast<float>(magnitude);
    int multiple = (magnitude + 29) / 30;
    for (int i = 0; i < magnitude; i += multiple) {
        while (i + multiple > magnitude) {
            --multiple;
        }
        if (engine::Text* text = label.get()) {
            int shown = LabelNumber(*text);
            text->text = std::to_string(value >= 1 ? shown + multiple : shown - multiple);
        }
        co_await engine::WaitSeconds{duration};
    }
}

}  // namespace screens
