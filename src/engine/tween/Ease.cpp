/*
 * Maps progress t to eased progress for a numeric ease code. Evaluate pins both ends, then
 * dispatches to small curve functions that can assume t lies strictly between 0 and 1. Many out
 * curves are the in curve mirrored through the centre, and in-out curves squeeze an in and an out
 * half together so that they meet at 0.5. Back and elastic curves leave the 0 to 1 range on the
 * way.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Makes InBack dip to about -0.1, near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
// In-out back scales the overshoot so each half overshoots by the same ten percent.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Elastic period 0.3 (0.45 for in-out), amplitude 1.
constexpr float kElasticStep = 2.0f * kPi / 3.0f;
// The in-out formula multiplies t by 20, so one period is 4.5 / 20 = 0.225 of the whole run, or
// 0.45 of a half.
constexpr float kElasticInOutStep = 2.0f * kPi / 4.5f;
// Must be odd for Flash to end at 1; an even count would end it at 0.
constexpr int kFlashSwings = 3;

float InPower(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i) {
        r *= t;
    }
    return r;
}

float OutPower(float t, int power) {
    return 1.0f - InPower(1.0f - t, power);
}

// With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, int power) {
    return t < 0.5f ? InPower(2.0f * t, power) * 0.5f : 1.0f - InPower(2.0f - 2.0f * t, power) * 0.5f;
}

// Four parabolas that touch 1 where they join. As 7.5625 is 2.75 squared, the first reaches 1 at t
// = 1 / 2.75; the later ones bottom out at 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Swings between 0 and 1: with three swings it is 1 at t = 1/3, 0 at 2/3 and 1 again at the end.
float Flash(float t) {
    return (1.0f - std::cos(static_cast<float>(kFlashSwings) * kPi * t)) * 0.5f;
}

// Scaling by t makes the peaks grow along the line t, while the lows stay at 0.
float InFlash(float t) {
    return t * Flash(t);
}

// Here the peaks stay at 1 and the lows rise along t, so t = 2/3 gives 2/3.
float OutFlash(float t) {
    return 1.0f - (1.0f - t) * (1.0f - Flash(t));
}

// Both functions must run from 0 to 1, or the halves will not meet at 0.5.
float InOut(float (*in)(float), float (*out)(float), float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 0.5f + out(2.0f * t - 1.0f) * 0.5f;
}

float InElastic(float t) {
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticStep);
}

float OutElastic(float t) {
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticStep) + 1.0f;
}

// At t = 0.5 the sine is -1, and both branches give 0.5.
float InOutElastic(float t) {
    float s = std::sin((20.0f * t - 11.125f) * kElasticInOutStep);
    return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s * 0.5f
                    : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
}

float InBack(float t) {
    return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
}

// Equals 1 - InBack(1 - t), so it peaks at about 1.1 near t = 0.58.
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}

// Each half is a back curve at half height. The larger overshoot dips to about -0.2 before
// halving, which leaves -0.1.
float InOutBack(float t) {
    constexpr float c = kBackInOutOvershoot;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) * 0.5f;
    }
    float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}

float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
}

// Needs t no greater than 1, or the square root gets a negative argument.
float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}

float OutCirc(float t) {
    float u = t - 1.0f;
    return std::sqrt(1.0f - u * u);
}

}  // namespace

// Expects t as a fraction of the run; values outside 0 to 1 are held at the ends.
float Evaluate(int easeCode, float t) {
    // Exact end points for every curve, whatever rounding the formulas carry.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (static_cast<Ease>(easeCode)) {
        // An unset ease behaves like OutQuad, not like Linear.
        case Ease::Unset:
            return OutPower(t, 2);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return (1.0f - std::cos(kPi * t)) * 0.5f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // Just after the start this is already about 0.001, a small step up from the pinned 0.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOut(InCirc, OutCirc, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, OutBounce, t);
        case Ease::Flash:
            return Flash(t);
        case Ease::InFlash:
            return InFlash(t);
        case Ease::OutFlash:
            return OutFlash(t);
        case Ease::InOutFlash:
            return InOut(InFlash, OutFlash, t);
        case Ease::Linear:
        case Ease::Reserved36:
        case Ease::Reserved37:
            break;
    }
    // Codes that match no case also end up here, so an unknown ease runs linearly.
    return t;
}

}  // namespace engine
