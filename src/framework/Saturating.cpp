/*
 * Works in long long and narrows only after clamping, so Add(INT_MAX, 1) yields INT_MAX.
 */
#include "framework/Saturating.h"

#include <climits>

namespace zentik::framework {

int Saturating::Add(int a, int b) {
    return Clamp(static_cast<long long>(a) + static_cast<long long>(b));
}

// With a 32-bit int even INT_MIN * INT_MIN, 2^62, fits in long long.
int Saturating::Multiply(int a, int b) {
    return Clamp(static_cast<long long>(a) * static_cast<long long>(b));
}

int Saturating::Clamp(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace zentik::framework
