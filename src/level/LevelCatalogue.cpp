#include "level/LevelCatalogue.h"

void LevelCatalogue::Reload() {
    levels_.clear();
    files_.reset();
    nextFile_ = 0;
    complete_ = false;
}

void LevelCatalogue::Assign(std::vector<Level> levels) {
    levels_ = std::move(levels);
    files_.reset();
    nextFile_ = 0;
    complete_ = true;
}

const LevelCatalogue::Level* LevelCatalogue::Find(const std::string& levelId) const {
    if (const Level* found = LevelManager::FindLevel(levels_, levelId)) {
        return found;
    }
    while (ReadNext()) {
        const Level& last = levels_.back();
        if (last.back().levelId == levelId || last.front().levelId == levelId) {
            return &last;
        }
    }
    return nullptr;
}

const LevelCatalogue::Level* LevelCatalogue::FindFrom(int levelId) const {
    if (const Level* exact = Find(std::to_string(levelId))) {
        return exact;
    }
    return LevelManager::FindLevelFrom(All(), levelId);
}

std::vector<LevelCatalogue::Level>& LevelCatalogue::All() {
    const auto& self = *this;
    self.All();
    return levels_;
}

const std::vector<LevelCatalogue::Level>& LevelCatalogue::All() const {
    while (ReadNext()) {
    }
    return levels_;
}

bool LevelCatalogue::ReadNext() const {
    if (complete_) {
        return false;
    }
    if (!files_) {
        files_ = engine::Resources::ListText("Level");
    }
    while (nextFile_ < files_->size()) {
        Level level = LevelManager::Instance().ReadFile((*files_)[nextFile_++]);
        if (!level.empty()) {
            levels_.push_back(std::move(level));
            return true;
        }
    }
    complete_ = true;
    files_.reset();
    return false;
}
