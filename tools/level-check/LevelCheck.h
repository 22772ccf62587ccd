#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CheckReport.h"

namespace levelcheck {

/// Checks a set of level files: each on its own, then the set as the game's catalogue.
class LevelCheck {
  public:
    struct Input {
        std::string file;  // shown in the report
        std::filesystem::path path;
    };

    /// Files as given; a folder stands for its .json and .txt files in the game's order
    /// (natural order of names). Only a single folder is checked as a whole catalogue.
    static std::vector<Input> Collect(const std::vector<std::string>& arguments, bool& wholeCatalogue);
    static CheckReport Run(const std::vector<Input>& inputs, bool wholeCatalogue);

  private:
    static void CheckSharedIds(CheckReport& report);
    static void CheckNumbering(CheckReport& report);
};

}  // namespace levelcheck
