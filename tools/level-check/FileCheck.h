#pragma once

#include <string>
#include <vector>

#include "CheckReport.h"
#include "level/GridData.h"
#include "level/LevelReadResult.h"

namespace levelcheck {

/// Reads one level file as the game does and lists everything wrong with it.
class FileCheck {
  public:
    static FileReport Check(const std::string& file, const std::string& text);

  private:
    static void AddReaderIssues(const LevelReadResult& read, FileReport& report);
    static void CountCells(const std::vector<GridData>& grids, FileReport& report);
    static void CheckIds(const std::vector<GridData>& grids, FileReport& report);
    static void CheckKeys(const std::string& text, FileReport& report);
    static void CheckStart(const GridData& grid, const std::string& where, FileReport& report);
    static void CheckMotion(const GridData& grid, const std::string& where, FileReport& report);
};

}  // namespace levelcheck
