/*
 * Checks the strict reading of a level number from text and the number displayed once the player
 * has gone through all levels some number of times.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "level/LevelNumber.h"

namespace {

TEST(LevelNumberTest, OnlyThePlainDecimalTextOfAPositiveIntNamesALevel) {
    const struct {
        const char* text;
        std::optional<int> level;
    } cases[] = {
        {"1", 1},
        {"12", 12},
        {"2147483647", INT_MAX},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"007", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"+4", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelNumber::Parse(c.text), c.level) << '"' << c.text << '"';
    }
}

// The number is level + levels * times: 3 + 30 * 2 = 63. With 71582789 wraps the sum would pass
// INT_MAX, so it stops there; negative wraps count as none.
TEST(LevelNumberTest, TheDisplayedNumberCountsWrapsAndStopsAtTheLargestInt) {
    const struct {
        int level, levels, times, shown;
    } cases[] = {
        {3, 30, 0, 3},
        {3, 30, 2, 63},
        {1, 30, 71582788, INT_MAX - 6},
        {1, 30, 71582789, INT_MAX},
        {INT_MAX, 30, INT_MAX, INT_MAX},
        {5, 30, -4, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelNumber::Displayed(c.level, c.levels, c.times), c.shown) << c.level << " " << c.times;
    }
    // Unreadable text counts as level 1, giving 1 + 30 = 31.
    EXPECT_EQ(LevelNumber::Displayed("12abc", 30, 1), 31);
}

}  // namespace
