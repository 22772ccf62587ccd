#pragma once

namespace app {

/// Distances (world units) and times (seconds) that the bot's planning keeps to.
struct PlannerTuning {
    /// Along a path, the eater's centre stays this far from every bad cube (the core is small,
    /// the cubes turn: contact needs about 1.05).
    float pathClearance = 1.3f;
    /// A bad cube predicted closer than this within the next frames makes the eater step away.
    float evadeRadius = 1.25f;
    /// How close the eater must come to a piece to take it (its own collider reaches about 1.69).
    float nearStandOff = 1.2f;
    float farStandOff = 1.5f;
    /// Bad cubes are checked where they are and where they will be this much later.
    float lookAhead = 0.25f;
    /// Spacing of the grid of points a detour passes through.
    float gridSpacing = 1.0f;
    /// Frames a detour (or the finding that there is none) is kept before it is searched again.
    int detourRefreshFrames = 6;
};

}  // namespace app
