/*
 * Checks that int addition, multiplication and clamping stop at INT_MAX or INT_MIN instead of
 * wrapping round.
 */
#include <gtest/gtest.h>

#include <climits>

#include "framework/Saturating.h"

namespace {

using zentik::framework::Saturating;

TEST(SaturatingTest, ResultsPastEitherEndStopThere) {
    EXPECT_EQ(Saturating::Add(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(Saturating::Add(INT_MIN, -1), INT_MIN);
    // The two ends add up to -1, which is in range and stays exact.
    EXPECT_EQ(Saturating::Add(INT_MAX, INT_MIN), -1);
    EXPECT_EQ(Saturating::Multiply(2, INT_MAX), INT_MAX);
    EXPECT_EQ(Saturating::Multiply(-2, INT_MAX), INT_MIN);
    EXPECT_EQ(Saturating::Clamp(1LL << 40), INT_MAX);
}

}  // namespace
