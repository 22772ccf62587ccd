#pragma once

namespace zentik::framework {

/// Arithmetic for what a player piles up (coins, wraps, level numbers): a result beyond the range of
/// int stops at its end instead of wrapping, so no count ever turns negative or is stored wrapped.
struct Saturating {
    static int Add(int a, int b);
    static int Multiply(int a, int b);
    /// The value, or the nearest end of the range of int.
    static int Clamp(long long value);
};

}  // namespace zentik::framework
