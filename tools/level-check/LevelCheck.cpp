/*
 * Turns command arguments into a list of level files and checks them in two passes. Each file is
 * first read and checked alone, which fills in its ids and whether it loaded; the checks across
 * files then rely on those fields, so they must run last. Findings about one file go into its own
 * report, while gaps in the numbering go to the catalogue's list.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "FileCheck.h"
#include "engine/data/NaturalNameQueue.h"

namespace levelcheck {

namespace {

std::vector<LevelCheck::Input> FolderFiles(const std::filesystem::path& folder) {
    std::vector<LevelCheck::Input> files;
    // Takes the error when the folder cannot be opened, which then gives an empty list instead of
    // an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        auto ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".json" || ext == ".txt")) {
            files.push_back({entry.path().filename().string(), entry.path()});
        }
    }
    // In the game's catalogue order.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return engine::NaturalNameQueue::Less(a.file, b.file); });
    return files;
}

bool ReadWhole(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream succeeds on some platforms, so it is ruled out explicitly.
    if (!in || std::filesystem::is_directory(path)) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace

std::vector<LevelCheck::Input> LevelCheck::Collect(const std::vector<std::string>& arguments,
                                                   bool& wholeCatalogue) {
    std::vector<Input> inputs;
    wholeCatalogue = false;
    for (const auto& argument : arguments) {
        std::error_code ec;
        if (std::filesystem::is_directory(argument, ec)) {
            auto files = FolderFiles(argument);
            inputs.insert(inputs.end(), files.begin(), files.end());
            // A folder given beside other arguments leaves this false, since the combined list is
            // not one catalogue.
            wholeCatalogue = arguments.size() == 1;
        } else {
            inputs.push_back({argument, argument});
        }
    }
    return inputs;
}

CheckReport LevelCheck::Run(const std::vector<Input>& inputs, bool wholeCatalogue) {
    CheckReport report;
    for (const auto& input : inputs) {
        std::string text;
        if (!ReadWhole(input.path, text)) {
            // Its loaded flag stays false, so the checks across files pass over it, but the error
            // still counts in the report.
            FileReport unreadable;
            unreadable.file = input.file;
            unreadable.Error("cannot read the file");
            report.files.push_back(std::move(unreadable));
            continue;
        }
        report.files.push_back(FileCheck::Check(input.file, text));
    }
    CheckSharedIds(report);
    if (wholeCatalogue) {
        CheckNumbering(report);
    }
    return report;
}

void LevelCheck::CheckSharedIds(CheckReport& report) {
    std::map<std::string, std::string> owner;  // id -> the file found first by it
    for (auto& file : report.files) {
        if (!file.loaded) {
            continue;
        }
        for (const auto& id : file.ids) {
            // emplace keeps the existing entry, so the earliest file in report order owns the id
            // and later ones get the error. If files A and B both carry "3", only B is reported. A
            // file that repeats its own id is not a clash.
            auto [it, fresh] = owner.emplace(id, file.file);
            if (!fresh && it->second != file.file) {
                file.Error("id \"" + id + "\" is also used by " + it->second +
                           ", which comes first: this file is never found by it");
            }
        }
    }
}

void LevelCheck::CheckNumbering(CheckReport& report) {
    // The game plays the ids 1 to N, N being the number of levels it loads, then wraps.
    std::set<std::string> ids;
    // Counts files, not distinct ids. Loaded files with ids 1, 2 and 4 make 3 levels, so 3 is
    // reported missing and 4 goes unmentioned here. Two files that share id 1 make 2 levels, so 2
    // is missing.
    int levels = 0;
    for (const auto& file : report.files) {
        if (file.loaded) {
            ++levels;
            ids.insert(file.ids.begin(), file.ids.end());
        }
    }
    for (int n = 1; n <= levels; ++n) {
        // Ids are compared as text, so "01" does not stand in for "1".
        if (!ids.count(std::to_string(n))) {
            report.catalogue.push_back({Problem::Severity::Error, "no level has the id \"" +
                                                                      std::to_string(n) +
                                                                      "\", yet the game asks for " +
                                                                      "ids 1 to " + std::to_string(levels)});
        }
    }
}

}  // namespace levelcheck
