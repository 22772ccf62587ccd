#pragma once

#include <string>

#include "level/LevelReadResult.h"

/// Turns the text of one level file into its grids, applying the fallbacks the game relies on:
/// - text that is not JSON, lacks "GridData", holds a value of the wrong kind or an empty list:
///   an error, and no grid is kept (the level is skipped);
/// - a "gridIndex" shorter than width × height: a warning, and the missing cells are empty;
/// - a "moveDuration" shorter than "movePath": an error, and that grid keeps no path;
/// - a grid of more than 100,000 cells, or one that brings the level past 100,000: an error, and
///   that grid is built without cells;
/// - an "animType" other than 0 or 1: an error, and the grid animates;
/// - a "GridData" key given twice: a warning, and the last list is read.
class LevelReader {
  public:
    static LevelReadResult Read(const std::string& text);

  private:
    static void CheckGrid(GridData& grid, size_t gridNumber, long long& levelCells, LevelReadResult& result);
    /// Refuses the cells of a grid too large alone, or too large for what the level has left; false
    /// when the grid is built without cells.
    static bool CheckSize(GridData& grid, const std::string& where, long long& levelCells,
                          LevelReadResult& result);
    static void CheckCells(GridData& grid, const std::string& where, LevelReadResult& result);
    static void CheckPath(GridData& grid, const std::string& where, LevelReadResult& result);
    static void CheckCodes(GridData& grid, const std::string& where, LevelReadResult& result);
};
