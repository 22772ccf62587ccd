#pragma once

#include <vector>

#include "level/GridData.h"
#include "level/LevelIssue.h"

/// What reading one level file gave: its grids (none when the file cannot be used) and its faults.
struct LevelReadResult {
    std::vector<GridData> grids;
    std::vector<LevelIssue> issues;

    bool Loaded() const { return !grids.empty(); }
    bool HasErrors() const {
        for (const auto& issue : issues) {
            if (issue.severity == LevelIssue::Severity::Error) {
                return true;
            }
        }
        return false;
    }
};
