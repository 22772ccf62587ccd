#pragma once

#include <string>
#include <vector>

namespace levelcheck {

struct Problem {
    enum class Severity { Warning, Error };

    Severity severity;
    std::string message;
};

/// What the checker found in one level file.
struct FileReport {
    std::string file;              // as given, or the folder's file name
    std::vector<std::string> ids;  // last grid's id, then the first grid's when it differs
    int grids = 0;
    int good = 0;
    int bad = 0;
    int empty = 0;
    bool loaded = false;  // the game would load it
    std::vector<Problem> problems;

    void Error(std::string message) { problems.push_back({Problem::Severity::Error, std::move(message)}); }
    void Warning(std::string message) {
        problems.push_back({Problem::Severity::Warning, std::move(message)});
    }
};

/// Every file in the game's order, and the faults of the set as a whole (ids shared or missing).
struct CheckReport {
    std::vector<FileReport> files;
    std::vector<Problem> catalogue;

    int Count(Problem::Severity severity) const {
        int n = 0;
        for (const auto& f : files) {
            for (const auto& p : f.problems) {
                n += p.severity == severity ? 1 : 0;
            }
        }
        for (const auto& p : catalogue) {
            n += p.severity == severity ? 1 : 0;
        }
        return n;
    }
    bool Clean() const { return Count(Problem::Severity::Error) == 0; }
};

}  // namespace levelcheck
