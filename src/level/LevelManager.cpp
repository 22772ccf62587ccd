#include "level/LevelManager.h"

#include "engine/core/Log.h"
#include "level/LevelReader.h"

LevelManager& LevelManager::Instance() {
    static LevelManager instance;
    return instance;
}

std::vector<LevelManager::Level> LevelManager::GetAllData() {
    std::vector<Level> levels;
    for (const auto& asset : engine::Resources::LoadAllText("Level")) {
        Level level = LoadData(asset);
        if (!level.empty()) {
            levels.push_back(std::move(level));
        }
    }
    return levels;
}

LevelManager::Level LevelManager::LoadData(const engine::TextResource& asset) {
    LevelReadResult result = LevelReader::Read(asset.text);
    for (const auto& issue : result.issues) {
        std::string message = "level file " + asset.path + ": " + issue.message;
        if (issue.severity == LevelIssue::Severity::Error) {
            engine::Log::Error(message);
        } else {
            engine::Log::Warning(message);
        }
    }
    return std::move(result.grids);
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
