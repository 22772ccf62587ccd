#pragma once

#include <string>

#include "level/LevelReadResult.h"

/// Turns the text of one level file into its grids, applying the fallbacks the game relies on:
/// - text that is not JSON, lacks "GridData", holds a value of the wrong kind or an empty list:
///   an error, and no grid is kept (the level is skipped);
/// - a "gridIndex" shorter than width × height: a warning, and the missing cells are empty;
/// - a "moveDuration" shorter than "movePath": an error, and that grid keeps no path.
class LevelReader {
  public:
    static LevelReadResult Read(const std::string& text);

  private:
    static void CheckGrid(GridData& grid, size_t gridNumber, LevelReadResult& result);
    static void CheckCells(GridData& grid, const std::string& where, LevelReadResult& result);
    static void CheckPath(GridData& grid, const std::string& where, LevelReadResult& result);
    static void CheckCodes(const GridData& grid, const std::string& where, LevelReadResult& result);
};
