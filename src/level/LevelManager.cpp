/*
 * Turns level files into lists of grids and answers searches over such lists by id. Loading runs
 * from disk text through a cache to the reader, and faults found on the way are logged. The cache
 * and the record of reported faults belong to the single instance, while the searches are static
 * and work on the list they are given.
 */
#include "level/LevelManager.h"

#include <functional>

#include "engine/core/Log.h"
#include "level/LevelCatalogue.h"
#include "level/LevelNumber.h"
#include "level/LevelReader.h"

LevelManager& LevelManager::Instance() {
    static LevelManager instance;
    return instance;
}

std::vector<LevelManager::Level> LevelManager::GetAllData() {
    LevelCatalogue catalogue;
    // The catalogue is local and about to be destroyed, so its list is moved out instead of
    // copied.
    return std::move(catalogue.All());
}

LevelManager::Level LevelManager::ReadFile(const engine::TextResource& listed) {
    auto text = engine::Resources::ReadFile(listed.file);
    if (!text) {
        engine::Log::Error("cannot read " + listed.file.string());
        return {};
    }
    engine::TextResource asset{listed.name, listed.path, std::move(*text), listed.file};
    return Parsed(asset);
}

LevelManager::Level LevelManager::LoadData(const engine::TextResource& asset) {
    return Parsed(asset);
}

const LevelManager::Level& LevelManager::Parsed(const engine::TextResource& asset) {
    // The whole text is compared, not a hash, so a changed file cannot pass for the cached one. An
    // unusable file is cached too, as an empty level.
    if (auto last = readings_.find(asset.path); last != readings_.end() && last->second.text == asset.text) {
        return last->second.level;
    }
    LevelReadResult result = LevelReader::Read(asset.text);
    if (FirstReading(asset)) {
        for (const auto& issue : result.issues) {
            std::string message = "level file " + asset.path + ": " + issue.message;
            if (issue.severity == LevelIssue::Severity::Error) {
                engine::Log::Error(message);
            } else {
                engine::Log::Warning(message);
            }
        }
    }
    Reading& reading = readings_[asset.path];
    // Map entries do not move when others are added, so the returned reference stays valid, but
    // its contents are replaced when the same path arrives with other text.
    reading = {asset.text, std::move(result.grids)};
    return reading.level;
}

bool LevelManager::FirstReading(const engine::TextResource& asset) {
    // The insertion succeeds only for a new pair of path and text hash. A file changed and then
    // changed back is parsed again but not reported again.
    return reported_.emplace(asset.path, std::hash<std::string>{}(asset.text)).second;
}

LevelManager::Level* LevelManager::FindLevel(std::vector<Level>& levels, const std::string& levelId) {
    const auto& constLevels = levels;
    // Casting const away is sound because the caller's list is not const.
    return const_cast<Level*>(FindLevel(constLevels, levelId));
}

const LevelManager::Level* LevelManager::FindLevel(const std::vector<Level>& levels,
                                                   const std::string& levelId) {
    for (const auto& level : levels) {
        if (level.empty()) {
            continue;  // nothing to compare
        }
        if (level.back().levelId == levelId || level.front().levelId == levelId) {
            return &level;
        }
    }
    return nullptr;
}

std::optional<int> LevelManager::LevelNumber(const Level& level) {
    if (level.empty()) {
        return std::nullopt;
    }
    for (const std::string* id : {&level.back().levelId, &level.front().levelId}) {
        // The leading :: reaches the LevelNumber type; without it the name would mean this member
        // function.
        if (auto value = ::LevelNumber::Parse(*id)) {
            return value;
        }
    }
    return std::nullopt;
}

const LevelManager::Level* LevelManager::FindLevelFrom(const std::vector<Level>& levels, int levelId) {
    if (const Level* exact = FindLevel(levels, std::to_string(levelId))) {
        return exact;
    }
    const Level* next = nullptr;
    int nextId = 0;
    for (const auto& level : levels) {
        auto id = LevelNumber(level);
        // Files need not be in id order, so the whole list is scanned for the smallest higher id.
        // Asked for 5 among 3, 9 and 7, it takes 9 and then replaces it with 7. Of equal ids the
        // first stays.
        if (id && *id > levelId && (next == nullptr || *id < nextId)) {
            next = &level;
            nextId = *id;
        }
    }
    return next;
}
