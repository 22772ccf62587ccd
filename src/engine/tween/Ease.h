#pragma once

namespace engine {

/// Easing curves by their integer codes; level files and game code name curves by these numbers.
/// Code 0 ("not set") is the tween default and runs as out-quad. The flash curves swing between
/// the start and end value three times and end on the end value: flash with equal swings, in-flash
/// with swings growing towards the end, out-flash with swings settling on the end value, in-out-flash
/// growing then settling. Codes 36 and 37 are reserved and run as linear.
enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    Reserved36 = 36,
    Reserved37 = 37,
};

constexpr int kEaseCodeCount = 38;
/// The curve a tween runs when none is set (code 0).
constexpr Ease kDefaultEase = Ease::OutQuad;

inline bool IsEaseCode(int code) {
    return code >= 0 && code < kEaseCodeCount;
}

/// Eased progress for t in 0..1 (clamped): 0 at t = 0 and 1 at t = 1 for every curve; back and
/// elastic curves leave 0..1 in between. An unknown code runs as linear.
float Evaluate(int easeCode, float t);
inline float Evaluate(Ease ease, float t) {
    return Evaluate(static_cast<int>(ease), t);
}

}  // namespace engine
