#pragma once

namespace engine {

/// How a repeating tween starts each new loop; the values are the loop codes of the level files.
enum class LoopType : int {
    /// Each loop starts again from the start value.
    Restart = 0,
    /// Loops alternate forwards and backwards.
    Yoyo = 1,
    /// Each loop continues from where the last one ended and adds the same change again.
    Incremental = 2,
};

inline bool IsLoopCode(int code) {
    return code >= 0 && code <= 2;
}

}  // namespace engine
