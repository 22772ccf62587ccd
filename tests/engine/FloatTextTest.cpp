/*
 * Checks the text engine::ShortestFloatText makes for a float: which notation it picks, that
 * strtof reads the same value back, and that it equals std::to_chars where the library offers
 * that. A fixed table covers chosen values, and random bit patterns cover the rest of the range.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Copies the bytes with memcpy because reading a float through a uint32_t pointer would be
// undefined behaviour.
float FromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatText, ChoosesTheShorterOfFixedAndScientific) {
    struct Case {
        float value;
        const char* text;
    };
    // On equal length the fixed form wins: 10000 and 1e+04 both take five characters, while 100000
    // takes six against five for 1e+05. Negative zero needs its own row, since == treats it as
    // equal to zero and a read-back would miss a lost sign.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.45f, "0.45"},
        {100.0f, "100"},
        {10000.0f, "10000"},
        {100000.0f, "1e+05"},
        {123456.0f, "123456"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {1.5e-7f, "1.5e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {16777216.0f, "16777216"},
        {-1104846389248.0f, "-1104846389248"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ShortestFloatText(c.value), c.text) << c.text;
    }
    EXPECT_EQ(engine::ShortestFloatText(std::nanf("")), "nan");
}

TEST(FloatText, ReadsBackExactlyForEveryKindOfFloat) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        float value = FromBits(static_cast<uint32_t>(random()));
        // NaN never equals itself, so the read-back comparison would fail for it.
        if (!std::isfinite(value)) {
            continue;
        }
        std::string text = engine::ShortestFloatText(value);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has it, the text is byte for byte the same as its shortest form, so
// records and messages written before read and print unchanged.
TEST(FloatText, MatchesTheStandardShortestForm) {
    std::mt19937 random(11);
    for (int i = 0; i < 200000; ++i) {
        float value = FromBits(static_cast<uint32_t>(random()));
        char buffer[64];
        // to_chars writes no terminator, so the string is built from the buffer up to result.ptr.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(engine::ShortestFloatText(value), std::string(buffer, result.ptr));
    }
}
#endif

}  // namespace
