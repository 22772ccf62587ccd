/*
 * Checks the text of one level file and gathers all findings in a single FileReport that every
 * step appends to. LevelReader parses the text first, and a file it cannot load stops there with
 * its counts at zero and no ids. Otherwise the cells are counted, and the ids, the keys, the
 * starting places and the motion are checked in turn. The key check parses the text again because
 * it looks at the keys as written, while the other checks use the grids the reader built. Reach
 * supplies the geometry for the last two.
 */
#include "FileCheck.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "Reach.h"
#include "level/LevelReader.h"

namespace levelcheck {

namespace {

// The first character must be 1 to 9, which rules out "0", "07" and "-3" as well as the empty
// string; "10" passes.
bool IsDecimalId(const std::string& id) {
    return !id.empty() && id[0] >= '1' && id[0] <= '9' &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Counts the single-character insertions, deletions and replacements that turn a into b, keeping
// one row of the table. After round i, row[j] is the distance between the first i characters of a
// and the first j of b. Two swapped neighbours cost 2, so "ab" and "ba" are 2 apart.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value is kept before it is overwritten, because the next column needs it as
            // its diagonal.
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Returns the first known key within two edits in the order of Keys(), which need not be the
// closest one, or nothing when no key is that near.
std::string Suggestion(const std::string& key) {
    for (auto known : GridData::Keys()) {
        if (EditDistance(key, known) <= 2) {
            return " (did you mean \"" + std::string(known) + "\"?)";
        }
    }
    return "";
}

// %g drops trailing zeros, so a point reads (9.5, -3) rather than (9.500000, -3.000000).
std::string Point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// The number is the zero-based index in the JSON array.
std::string Where(size_t gridNumber) {
    return "GridData[" + std::to_string(gridNumber) + "]";
}

}  // namespace

FileReport FileCheck::Check(const std::string& file, const std::string& text) {
    FileReport report;
    report.file = file;
    LevelReadResult read = LevelReader::Read(text);
    AddReaderIssues(read, report);
    report.loaded = read.Loaded();
    // CheckIds calls front() and back(), so it must not be reached with an empty list of grids.
    if (!report.loaded) {
        return report;
    }
    report.grids = static_cast<int>(read.grids.size());
    CountCells(read.grids, report);
    CheckIds(read.grids, report);
    CheckKeys(text, report);
    for (size_t i = 0; i < read.grids.size(); ++i) {
        CheckStart(read.grids[i], Where(i), report);
        CheckMotion(read.grids[i], Where(i), report);
    }
    return report;
}

void FileCheck::AddReaderIssues(const LevelReadResult& read, FileReport& report) {
    // Each of the reader's warnings is a fallback: the game then plays something other than what is
    // written, which a level maker wants to hear as an error.
    for (const auto& issue : read.issues) {
        report.Error(issue.message);
    }
}

// The totals run over all grids of the file, so one good cube in one grid is enough to avoid the
// error. Codes other than 0, 1 and 2 enter none of the counts.
void FileCheck::CountCells(const std::vector<GridData>& grids, FileReport& report) {
    for (const auto& grid : grids) {
        for (int c = 0; c < grid.width; ++c) {
            for (int r = 0; r < grid.height; ++r) {
                int code = grid.CellAt(c, r);
                report.good += code == 1 ? 1 : 0;
                report.bad += code == 2 ? 1 : 0;
                report.empty += code == 0 ? 1 : 0;
            }
        }
    }
    if (report.good == 0) {
        report.Error("no good cube (code 1): the level can never be completed");
    }
}

void FileCheck::CheckIds(const std::vector<GridData>& grids, FileReport& report) {
    const std::string& last = grids.back().levelId;
    const std::string& first = grids.front().levelId;
    // The last grid's id goes in first, and the printed table keeps this order: first "3" and last
    // "5" show as 5/3.
    report.ids.push_back(last);
    if (first != last) {
        report.ids.push_back(first);
        report.Warning("the first grid says \"" + first + "\" and the last \"" + last +
                       "\": the level is found by both ids");
    }
    // Keeps an id shared by the first and last grid from being reported twice.
    std::set<std::string> reported;
    for (size_t i = 0; i < grids.size(); ++i) {
        const std::string& id = grids[i].levelId;
        // With a single grid both conditions hold for the same index.
        bool counts = i == 0 || i + 1 == grids.size();
        if (counts && !IsDecimalId(id) && reported.insert(id).second) {
            report.Error("id \"" + id +
                         "\" is not a positive decimal number without leading zeros: the game never asks "
                         "for it");
        }
        // A middle grid is mentioned only when its id differs from both ends: for ids 4, 9, 4 the
        // warning names GridData[1].
        if (!counts && id != first && id != last) {
            report.Warning(Where(i) + " says \"" + id + "\": only the first and last grid's ids count");
        }
    }
}

void FileCheck::CheckKeys(const std::string& text, FileReport& report) {
    engine::Json json;
    std::string error;
    if (!engine::ParseJson(text, json, error) || !json.is_object()) {
        return;  // the reader has said so already
    }
    const auto& grids = json["GridData"];
    for (size_t i = 0; i < grids.size(); ++i) {
        for (auto it = grids[i].begin(); it != grids[i].end(); ++it) {
            if (!GridData::IsKnownKey(it.key())) {
                report.Error(Where(i) + ": unknown key \"" + it.key() + "\", ignored by the game" +
                             Suggestion(it.key()));
            }
        }
    }
}

// Reports at most one error and one warning for each grid, each with the number of pieces and the
// first one met, going column by column.
void FileCheck::CheckStart(const GridData& grid, const std::string& where, FileReport& report) {
    engine::Vec2 origin{grid.girdPos.x, grid.girdPos.y};
    int outside = 0, nearStart = 0;
    engine::Vec2 firstOutside, firstNear;
    for (int c = 0; c < grid.width; ++c) {
        for (int r = 0; r < grid.height; ++r) {
            if (grid.CellAt(c, r) == 0) {
                continue;
            }
            engine::Vec2 p = origin + grid.CellPosition(c, r);
            // The increment sits behind the && so that it counts just the pieces outside, and the
            // comparison with 0 keeps the point of the first.
            if (!Reach::Inside(p) && outside++ == 0) {
                firstOutside = p;
            }
            if (Reach::NearStart(p) && nearStart++ == 0) {
                firstNear = p;
            }
        }
    }
    if (outside > 0) {
        report.Error(where + ": " + std::to_string(outside) +
                     " piece(s) start outside the eater's reach (x within ±9.1, y within ±18.1), first at " +
                     Point(firstOutside));
    }
    if (nearStart > 0) {
        report.Warning(where + ": " + std::to_string(nearStart) +
                       " piece(s) start within 2 units of the eater, " + "first at " + Point(firstNear));
    }
}

// Tries every piece at every sampled angle and path point. Angles and points are paired regardless
// of when each occurs, so a warning names a possible combination, not a moment in time. Each kind
// of warning is given once per grid, at the first place found.
void FileCheck::CheckMotion(const GridData& grid, const std::string& where, FileReport& report) {
    // An idle grid stays where it starts, which CheckStart has covered.
    if (grid.animType == AnimType::Idle) {
        return;
    }
    std::string drift;
    auto points = Reach::PathPoints(grid, drift);
    if (!drift.empty()) {
        report.Warning(where + ": each cycle of the path moves the grid by " + drift +
                       ", so it wanders off the board");
    }
    auto angles = Reach::Angles(grid);
    bool leaves = false, nears = false;
    // The outer loop ends once both warnings are out; until the current column is finished, the
    // two flags prevent repeats.
    for (int c = 0; c < grid.width && !(leaves && nears); ++c) {
        for (int r = 0; r < grid.height; ++r) {
            if (grid.CellAt(c, r) == 0) {
                continue;
            }
            for (float a : angles) {
                // The cell turns around the grid's own origin, so the rotation must come before
                // the path point is added.
                engine::Vec2 turned = Reach::Turned(grid.CellPosition(c, r), a);
                for (auto origin : points) {
                    engine::Vec2 p = origin + turned;
                    if (!leaves && !Reach::Inside(p)) {
                        leaves = true;
                        report.Warning(where + ": while it moves, a piece reaches " + Point(p) +
                                       ", outside the eater's reach");
                    }
                    if (!nears && Reach::NearStart(p)) {
                        nears = true;
                        report.Warning(where +
                                       ": while it moves, a piece comes within 2 units of the eater's "
                                       "start, at " +
                                       Point(p));
                    }
                }
            }
        }
    }
}

}  // namespace levelcheck
