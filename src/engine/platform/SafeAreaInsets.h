#pragma once

namespace engine {

/// How far in from each screen edge (pixels) a notch, rounded corners or a home indicator reach:
/// the UI keeps its content inside, the 3D scene still draws under them.
struct SafeAreaInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;

    bool operator==(const SafeAreaInsets&) const = default;
};

}  // namespace engine
