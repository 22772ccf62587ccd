/*
 * Parses a level file's text and then repairs or reports, grid by grid, what the parser lets
 * through. Read stops with no grids when the parse fails or the list is empty; otherwise each grid
 * goes through the size, cell, path and code checks, which change it in place and add to the same
 * issue list. Size comes before cells because it may empty the grid, and a running cell total
 * links the grids of one level.
 */
#include "level/LevelReader.h"

#include "engine/data/EnumRange.h"
#include "level/GridDataSax.h"

namespace {

void Add(LevelReadResult& result, LevelIssue::Severity severity, std::string message) {
    result.issues.push_back({severity, std::move(message)});
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// A grid far larger than the board is a typing slip, and so are many large grids: building them would
// exhaust memory and time long before the menu shows.
constexpr long long kMostCellsPerGrid = 100000;
// As both limits are equal, one grid of exactly 100000 cells is accepted and uses up the whole
// level's allowance.
constexpr long long kMostCellsPerLevel = 100000;

}  // namespace

LevelReadResult LevelReader::Read(const std::string& text) {
    LevelReadResult result;
    std::vector<GridData> grids;
    std::string error;
    std::vector<std::string> warnings;
    // The parser fills the local grids, not the result, so an early return hands back no grids and
    // Loaded() is false.
    switch (GridDataSax::ReadFile(text, grids, error, warnings)) {
        case GridDataSax::Outcome::NotJson:
            Add(result, LevelIssue::Severity::Error, "not valid JSON (" + error + "); the level is skipped");
            return result;
        case GridDataSax::Outcome::NotALevel:
            Add(result, LevelIssue::Severity::Error, error + "; the level is skipped");
            return result;
        case GridDataSax::Outcome::Read:
            break;
    }
    // An empty list parses without error, so it has to be turned away here.
    if (grids.empty()) {
        Add(result, LevelIssue::Severity::Error,
            "\"GridData\" is empty, a level needs at least one grid; the level is skipped");
        return result;
    }
    for (auto& warning : warnings) {
        Add(result, LevelIssue::Severity::Warning, std::move(warning));
    }
    result.grids = std::move(grids);
    long long levelCells = 0;
    for (size_t i = 0; i < result.grids.size(); ++i) {
        // Grids are charged in file order, so when the level is too large it is the later grids
        // that lose their cells.
        CheckGrid(result.grids[i], i, levelCells, result);
    }
    return result;
}

void LevelReader::CheckGrid(GridData& grid, size_t gridNumber, long long& levelCells,
                            LevelReadResult& result) {
    std::string where = "GridData[" + std::to_string(gridNumber) + "]";
    if (CheckSize(grid, where, levelCells, result)) {
        CheckCells(grid, where, result);
    }
    // Path and codes are checked even when the cells were refused, because such a grid stays in
    // the level.
    CheckPath(grid, where, result);
    CheckCodes(grid, where, result);
}

bool LevelReader::CheckSize(GridData& grid, const std::string& where, long long& levelCells,
                            LevelReadResult& result) {
    // Sizes without cells cost nothing and go on to CheckCells, which warns of negative ones. They
    // must leave before the product is taken: -400 x -400 would count as 160000 cells.
    if (grid.width <= 0 || grid.height <= 0) {
        return true;
    }
    // Widened before multiplying, since 50000 x 50000 does not fit a 32-bit int.
    long long asked = static_cast<long long>(grid.width) * static_cast<long long>(grid.height);
    if (asked > kMostCellsPerGrid) {
        Add(result, LevelIssue::Severity::Error,
            where + ": " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
                " cells is far more than a board holds; the grid is built without cells");
    } else if (levelCells + asked > kMostCellsPerLevel) {
        Add(result, LevelIssue::Severity::Error,
            where + ": " + std::to_string(asked) + " cells bring the level to " +
                std::to_string(levelCells + asked) + ", more than a level holds (" +
                std::to_string(kMostCellsPerLevel) + "); the grid is built without cells");
    } else {
        // Only accepted grids are charged. After one of 60000 cells, one of 50000 is refused and
        // the total stays at 60000, so a later one of 40000 still fits.
        levelCells += asked;
        return true;
    }
    // Size and codes are cleared together so that they still agree with each other.
    grid.width = 0;
    grid.height = 0;
    grid.gridIndex.clear();
    return false;
}

void LevelReader::CheckCells(GridData& grid, const std::string& where, LevelReadResult& result) {
    if (grid.width < 0 || grid.height < 0) {
        Add(result, LevelIssue::Severity::Warning,
            where + ": a negative width or height (" + std::to_string(grid.width) + " x " +
                std::to_string(grid.height) + ") gives no cells");
    }
    size_t cells = static_cast<size_t>(grid.CellCount());
    if (grid.gridIndex.size() < cells) {
        Add(result, LevelIssue::Severity::Warning,
            where + ": \"gridIndex\" holds " + std::to_string(grid.gridIndex.size()) + " codes for " +
                std::to_string(cells) + " cells; the missing cells are empty");
        // From here on gridIndex has at least one code per cell, which the loop below relies on
        // when it indexes up to cells. A 3 x 2 grid with 4 codes gets two zeros appended.
        grid.gridIndex.resize(cells, 0);
    } else if (grid.gridIndex.size() > cells) {
        Add(result, LevelIssue::Severity::Warning,
            where + ": \"gridIndex\" holds " + std::to_string(grid.gridIndex.size()) + " codes for " +
                std::to_string(cells) + " cells; the extra codes are ignored");
    }
    // Counted first so that a grid gives one warning however many codes are odd. The codes
    // themselves are left as read, and surplus ones past the last cell are not looked at.
    size_t unknown = 0;
    for (size_t k = 0; k < cells; ++k) {
        if (!InRange(grid.gridIndex[k], 0, 2)) {
            ++unknown;
        }
    }
    if (unknown > 0) {
        Add(result, LevelIssue::Severity::Warning,
            where + ": " + std::to_string(unknown) + " cell code(s) other than 0, 1 or 2");
    }
}

void LevelReader::CheckPath(GridData& grid, const std::string& where, LevelReadResult& result) {
    // Surplus durations are accepted, and a grid without a path always passes. Three steps with
    // two durations fail.
    if (grid.moveDuration.size() >= grid.movePath.size()) {
        return;
    }
    Add(result, LevelIssue::Severity::Error,
        where + ": \"moveDuration\" has " + std::to_string(grid.moveDuration.size()) + " entries for " +
            std::to_string(grid.movePath.size()) + " path steps; the grid is built without its path");
    // The whole path goes, not just the steps that lack a duration.
    grid.movePath.clear();
    grid.moveDuration.clear();
}

void LevelReader::CheckCodes(GridData& grid, const std::string& where, LevelReadResult& result) {
    auto animType = static_cast<int>(grid.animType);
    // The enum may hold any number read from the file, so it is compared as an int and replaced
    // when it names no enumerator.
    if (!engine::InEnumRange<AnimType>(animType)) {
        Add(result, LevelIssue::Severity::Error,
            where + ": \"animType\" " + std::to_string(animType) +
                " is neither 0 (Idle) nor 1 (Anim); the grid animates");
        grid.animType = AnimType::Anim;
    }
    // Unlike animType, easing and loop codes are only reported and keep their values. One message
    // covers both easings and prints both, even if just one is out of range.
    if (!InRange(grid.moveEase, 0, 37) || !InRange(grid.rotateEase, 0, 37)) {
        Add(result, LevelIssue::Severity::Warning,
            where + ": an easing code outside 0 to 37 (\"moveEase\" " + std::to_string(grid.moveEase) +
                ", \"rotateEase\" " + std::to_string(grid.rotateEase) + ")");
    }
    if (!InRange(grid.rotateLoopType, 0, 2)) {
        Add(result, LevelIssue::Severity::Warning,
            where + ": \"rotateLoopType\" " + std::to_string(grid.rotateLoopType) + " is not 0, 1 or 2");
    }
}
