#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/NaturalNameQueue.h"
#include "engine/data/Resources.h"
#include "level/LevelManager.h"

/// The levels a board picks from, read from the level files only as far as a question needs: the
/// level in play is usually found after a few files, and only a missing id, a wrap or a count reads
/// them all. The files read stay as read until Reload; a list given outright is used as it is.
class LevelCatalogue {
  public:
    using Level = LevelManager::Level;

    /// Forgets what was read; the next question lists and reads the files again.
    void Reload();
    /// Uses these levels instead of the files.
    void Assign(std::vector<Level> levels);

    /// The first level whose last grid, or else first grid, carries this id; null when none does.
    const Level* Find(const std::string& levelId) const;
    /// The level with this decimal id or else the one with the next higher id; null past the last.
    const Level* FindFrom(int levelId) const;
    /// Every usable level, in catalogue order (reads the files not read yet).
    std::vector<Level>& All();
    const std::vector<Level>& All() const;
    int Count() const { return static_cast<int>(All().size()); }

  private:
    static constexpr const char* kFolder = "Level";

    /// Reads the next file; false when none is left.
    bool ReadNext() const;
    static engine::TextResource Listed(const std::string& fileName);

    // A cache of the files: questions that only read stay const.
    mutable std::vector<Level> levels_;
    mutable std::optional<engine::NaturalNameQueue> files_;  // the files not read yet
    mutable bool complete_ = false;
};
