#include "gameplay/Vibration.h"

#include "engine/platform/Platform.h"

namespace {
// A plain "vibrate" without a duration buzzes briefly.
constexpr int64_t kDefaultMilliseconds = 400;

void Buzz(int64_t milliseconds) {
    if (engine::Platform::HasCurrent() && milliseconds > 0) {
        engine::Platform::Current().Vibrate(milliseconds);
    }
}
}  // namespace

void Vibration::Vibrate() {
    Buzz(kDefaultMilliseconds);
}

void Vibration::Vibrate(int64_t milliseconds) {
    Buzz(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int32_t /*repeat*/) {
    // Patterns alternate off and on times; the platform buzzes the on parts' total once.
    int64_t on = 0;
    for (size_t i = 1; i < pattern.size(); i += 2) {
        on += pattern[i];
    }
    Buzz(on);
}

void Vibration::Cancel() {}

bool Vibration::isAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}
