#include "level/LevelManager.h"

#include <functional>

#include "engine/core/Log.h"
#include "level/LevelNumber.h"
#include "level/LevelReader.h"

LevelManager& LevelManager::Instance() {
    static LevelManager instance;
    return instance;
}

std::vector<LevelManager::Level> LevelManager::GetAllData() {
    std::vector<Level> levels;
    VisitLevels([&](const Level& level) {
        levels.push_back(level);
        return false;
    });
    return levels;
}

bool LevelManager::VisitLevels(const std::function<bool(const Level&)>& visit) {
    for (auto& asset : engine::Resources::ListText("Level")) {
        auto text = engine::Resources::ReadFile(asset.file);
        if (!text) {
            engine::Log::Error("cannot read " + asset.file.string());
            continue;
        }
        asset.text = std::move(*text);
        const Level& level = Parsed(asset);
        if (!level.empty() && visit(level)) {
            return true;
        }
    }
    return false;
}

std::optional<LevelManager::Level> LevelManager::ReadLevel(const std::string& levelId) {
    std::optional<Level> found;
    VisitLevels([&](const Level& level) {
        if (level.back().levelId != levelId && level.front().levelId != levelId) {
            return false;
        }
        found = level;
        return true;
    });
    return found;
}

LevelManager::Level LevelManager::LoadData(const engine::TextResource& asset) {
    return Parsed(asset);
}

const LevelManager::Level& LevelManager::Parsed(const engine::TextResource& asset) {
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
    reading = {asset.text, std::move(result.grids)};
    return reading.level;
}

bool LevelManager::FirstReading(const engine::TextResource& asset) {
    return reported_.emplace(asset.path, std::hash<std::string>{}(asset.text)).second;
}

LevelManager::Level* LevelManager::FindLevel(std::vector<Level>& levels, const std::string& levelId) {
    const auto& constLevels = levels;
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
        if (id && *id > levelId && (next == nullptr || *id < nextId)) {
            next = &level;
            nextId = *id;
        }
    }
    return next;
}
