/*
 * Converts level ids to ints and computes the number to display; the text form of Displayed goes
 * through Parse and then the int form.
 */
#include "level/LevelNumber.h"

#include <algorithm>
#include <charconv>
#include <climits>

std::optional<int> LevelNumber::Parse(std::string_view levelId) {
    // from_chars alone would accept "007", "0" and "-5", so the first character is tested
    // beforehand.
    if (levelId.empty() || levelId.front() < '1' || levelId.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(levelId.data(), levelId.data() + levelId.size(), value);
    // An id past the int range, such as "2147483648", sets error. "12abc" sets none, but leaves
    // end at the "a".
    if (error != std::errc() || end != levelId.data() + levelId.size()) {
        return std::nullopt;
    }
    return value;
}

int LevelNumber::Displayed(int level, int levelCount, int times) {
    // Each factor is below 2^31, so the wide sum cannot overflow.
    long long wide = static_cast<long long>(level) + static_cast<long long>(std::max(levelCount, 0)) *
                                                         static_cast<long long>(std::max(times, 0));
    return static_cast<int>(
        std::clamp(wide, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

int LevelNumber::Displayed(std::string_view levelId, int levelCount, int times) {
    return Displayed(Parse(levelId).value_or(1), levelCount, times);
}
