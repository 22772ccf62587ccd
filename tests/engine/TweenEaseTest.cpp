/*
 * Pins the easing function Evaluate, which turns a curve's code and a time from 0 to 1 into
 * progress. One table gives the value of every code at a quarter and at half of the time, another
 * the lowest and highest values of chosen curves. The remaining tests cover the turning points of
 * the flash curves and times and codes outside the range.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {

using engine::Evaluate;

// The code is what Evaluate receives; the curve's name only labels a failure. For in-quad the two
// points are 0.25 squared, 0.0625, and 0.5 squared, 0.25.
struct CurvePoints {
    int code;
    const char* curve;
    float atQuarter;
    float atHalf;
};

// Reference values worked out by hand from each curve's textbook definition.
const CurvePoints kCurves[] = {
    {0, "default (out-quad)", 0.4375f, 0.75f},
    {1, "linear", 0.25f, 0.5f},
    {2, "in-sine", 0.0761205f, 0.2928932f},
    {3, "out-sine", 0.3826834f, 0.7071068f},
    {4, "in-out-sine", 0.1464466f, 0.5f},
    {5, "in-quad", 0.0625f, 0.25f},
    {6, "out-quad", 0.4375f, 0.75f},
    {7, "in-out-quad", 0.125f, 0.5f},
    {8, "in-cubic", 0.015625f, 0.125f},
    {9, "out-cubic", 0.578125f, 0.875f},
    {10, "in-out-cubic", 0.0625f, 0.5f},
    {11, "in-quart", 0.00390625f, 0.0625f},
    {12, "out-quart", 0.68359375f, 0.9375f},
    {13, "in-out-quart", 0.03125f, 0.5f},
    {14, "in-quint", 0.0009765625f, 0.03125f},
    {15, "out-quint", 0.7626953f, 0.96875f},
    {16, "in-out-quint", 0.015625f, 0.5f},
    {17, "in-expo", 0.0055243f, 0.03125f},
    {18, "out-expo", 0.8232233f, 0.96875f},
    {19, "in-out-expo", 0.015625f, 0.5f},
    {20, "in-circ", 0.0317542f, 0.1339746f},
    {21, "out-circ", 0.6614378f, 0.8660254f},
    {22, "in-out-circ", 0.0669873f, 0.5f},
    {23, "in-elastic", -0.0055243f, -0.015625f},
    {24, "out-elastic", 0.9116117f, 1.015625f},
    {25, "in-out-elastic", 0.0119694f, 0.5f},
    {26, "in-back", -0.0641366f, -0.0876975f},
    {27, "out-back", 0.8174097f, 1.0876975f},
    {28, "in-out-back", -0.0996818f, 0.5f},
    {29, "in-bounce", 0.0273438f, 0.234375f},
    {30, "out-bounce", 0.4726563f, 0.765625f},
    {31, "in-out-bounce", 0.1171875f, 0.5f},
    {32, "flash", 0.8535534f, 0.5f},
    {33, "in-flash", 0.2133883f, 0.25f},
    {34, "out-flash", 0.8901650f, 0.75f},
    {35, "in-out-flash", 0.125f, 0.5f},
    {36, "reserved (linear)", 0.25f, 0.5f},
    {37, "reserved (linear)", 0.25f, 0.5f},
};

TEST(TweenEaseTest, EveryCodeStartsAtZeroEndsAtOneAndPassesItsCharacteristicPoints) {
    // A code added to the engine without a row here fails at this point, before the loop runs.
    ASSERT_EQ(std::size(kCurves), static_cast<size_t>(engine::kEaseCodeCount));
    for (const auto& c : kCurves) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.curve);
        // The ends are compared exactly, so that an eased value starts and finishes without a
        // remainder. The points between allow for the rounding of the table.
        EXPECT_EQ(Evaluate(c.code, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.code, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.code, 0.25f), c.atQuarter, 2e-6f);
        EXPECT_NEAR(Evaluate(c.code, 0.5f), c.atHalf, 2e-6f);
    }
}

struct Extremes {
    int code;
    const char* curve;
    float lowest;
    float highest;
};

// Back curves overshoot by ten percent (in-out at both ends); bounce and flash stay
// inside 0..1 and touch its ends; elastic swings past both.
const Extremes kExtremes[] = {
    {26, "in-back", -0.1f, 1.0f},      {27, "out-back", 0.0f, 1.1f},      {28, "in-out-back", -0.1f, 1.1f},
    {30, "out-bounce", 0.0f, 1.0f},    {32, "flash", 0.0f, 1.0f},         {34, "out-flash", 0.0f, 1.0f},
    {24, "out-elastic", 0.0f, 1.373f}, {23, "in-elastic", -0.373f, 1.0f},
};

TEST(TweenEaseTest, OvershootingCurvesReachTheirCustomaryExtremes) {
    for (const auto& e : kExtremes) {
        SCOPED_TRACE(e.curve);
        // The starting values are swapped on purpose: the samples at the two ends then bring
        // lowest down to 0 or less and highest up to 1 or more.
        float lowest = 1;
        float highest = 0;
        // The 10,001 samples include both ends. A true extreme can fall between two of them, hence
        // the wider tolerance below.
        for (int i = 0; i <= 10000; ++i) {
            float v = Evaluate(e.code, static_cast<float>(i) / 10000.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_NEAR(lowest, e.lowest, 2e-3f);
        EXPECT_NEAR(highest, e.highest, 2e-3f);
    }
}

TEST(TweenEaseTest, FlashSwingsToTheEndAndBackBeforeSettling) {
    // The curve goes up, down and up again, a third of the time each, so its peak is at 1/3 and
    // its dip at 2/3.
    EXPECT_NEAR(Evaluate(engine::Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(engine::Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-6f);
    // Out-flash swings less each time: its dip after the first peak stays above the start.
    EXPECT_NEAR(Evaluate(engine::Ease::OutFlash, 2.0f / 3.0f), 2.0f / 3.0f, 1e-6f);
    // In-flash swings more each time: its first peak is 1 scaled by the time, which gives 1/3.
    EXPECT_NEAR(Evaluate(engine::Ease::InFlash, 1.0f / 3.0f), 1.0f / 3.0f, 1e-6f);
}

TEST(TweenEaseTest, OutOfRangeTimeIsClampedAndUnknownCodesRunLinear) {
    EXPECT_EQ(Evaluate(engine::Ease::OutBack, -0.5f), 0.0f);
    // Out-back rises above 1 before it settles, so an exact 1 here tells a clamped time from a
    // curve followed past its end.
    EXPECT_EQ(Evaluate(engine::Ease::OutBack, 1.5f), 1.0f);
    // The valid codes are 0 to 37, so 38 and -1 are the nearest ones outside on either side.
    EXPECT_FLOAT_EQ(Evaluate(38, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Evaluate(-1, 0.3f), 0.3f);
}

}  // namespace
