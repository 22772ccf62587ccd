#pragma once

#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "level/GridData.h"

/// The level catalogue: every file of the resource folder "Level", one level (list of grids) each.
/// Holds no state; every call reads the files afresh.
class LevelManager {
  public:
    using Level = std::vector<GridData>;

    /// The one catalogue object, created on first use and kept to the end of the process.
    static LevelManager& Instance();

    /// One level per usable file, in the resource loader's order (natural order of file names).
    /// A file that cannot be used is logged as an error naming it and left out.
    std::vector<Level> GetAllData();
    /// The grids of one level file; empty (after logging why) when the file cannot be used.
    Level LoadData(const engine::TextResource& asset);

    /// The first level whose last grid, or else first grid, carries this id; null when none does.
    /// Ids compare as texts: "001" is never found by "1".
    static Level* FindLevel(std::vector<Level>& levels, const std::string& levelId);
    static const Level* FindLevel(const std::vector<Level>& levels, const std::string& levelId);

    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

  private:
    LevelManager() = default;
};
