#pragma once

#include <string>

/// One fault found while reading a level file. An error means the file or one of its grids is not
/// used as written; a warning means the game goes on with a documented fallback.
struct LevelIssue {
    enum class Severity { Warning, Error };

    Severity severity;
    std::string message;
};
