#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Resources.h"
#include "level/GridData.h"

/// The level catalogue: every file of the resource folder "Level", one level (list of grids) each.
/// Every call reads the files it needs afresh, and parses only those whose text changed since the
/// last call; what is wrong with a file is logged the first time it is read.
class LevelManager {
  public:
    using Level = std::vector<GridData>;

    /// The one catalogue object, created on first use and kept to the end of the process.
    static LevelManager& Instance();

    /// One level per usable file, in the resource loader's order (natural order of file names).
    /// A file that cannot be used is logged as an error naming it and left out.
    std::vector<Level> GetAllData();
    /// The grids of a listed level file, read from disk; empty (after logging why) when it cannot be used.
    Level ReadFile(const engine::TextResource& listed);
    /// The grids of one level file; empty (after logging why) when the file cannot be used.
    Level LoadData(const engine::TextResource& asset);

    /// The first level whose last grid, or else first grid, carries this id; null when none does.
    /// Ids compare as texts: "001" is never found by "1".
    static Level* FindLevel(std::vector<Level>& levels, const std::string& levelId);
    static const Level* FindLevel(const std::vector<Level>& levels, const std::string& levelId);
    /// The level with this decimal id or, when no level has it (its file could not be used), the one
    /// with the next higher id; null past the last level.
    static const Level* FindLevelFrom(const std::vector<Level>& levels, int levelId);
    /// A level's id as a number (its last grid's, or else its first grid's), or nothing.
    static std::optional<int> LevelNumber(const Level& level);

    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

  private:
    LevelManager() = default;
    bool FirstReading(const engine::TextResource& asset);
    /// The grids of one file, parsed again only when its text changed; kept until the next change.
    const Level& Parsed(const engine::TextResource& asset);

    /// Files already reported, by path and text: a file changed since is reported again.
    std::set<std::pair<std::string, size_t>> reported_;
    /// The last reading of each file: the game asks for the catalogue several times as it starts.
    struct Reading {
        std::string text;
        Level level;
    };
    std::map<std::string, Reading> readings_;
};
