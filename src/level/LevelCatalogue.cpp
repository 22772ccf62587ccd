/*
 * Reads level files one at a time and keeps the usable ones, so that a search stops at the first
 * match. Questions go to the levels already held, then pull more through ReadNext until it returns
 * false. The list, the queue of unread files and the completion flag change together.
 */
#include "level/LevelCatalogue.h"

void LevelCatalogue::Reload() {
    levels_.clear();
    files_.reset();
    complete_ = false;
}

void LevelCatalogue::Assign(std::vector<Level> levels) {
    levels_ = std::move(levels);
    files_.reset();
    // Keeps ReadNext away from the files, even when the given list is empty.
    complete_ = true;
}

const LevelCatalogue::Level* LevelCatalogue::Find(const std::string& levelId) const {
    if (const Level* found = LevelManager::FindLevel(levels_, levelId)) {
        return found;
    }
    while (ReadNext()) {
        // Only the newest level needs comparing, since the earlier ones have been ruled out. The
        // returned pointer goes stale once a later read makes the vector grow.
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
    // The const reference picks the const overload; a plain All() here would call itself forever.
    self.All();
    return levels_;
}

const std::vector<LevelCatalogue::Level>& LevelCatalogue::All() const {
    while (ReadNext()) {
    }
    return levels_;
}

// Made for the one file about to be read: most questions read only the first few files.
engine::TextResource LevelCatalogue::Listed(const std::string& fileName) {
    std::string name = fileName.substr(0, fileName.rfind('.'));
    std::string path = std::string(kFolder) + "/" + name;
    return {std::move(name), std::move(path), {}, engine::Resources::Root() / kFolder / fileName};
}

bool LevelCatalogue::ReadNext() const {
    if (complete_) {
        return false;
    }
    if (!files_) {
        files_.emplace(engine::Resources::ListTextFileNames(kFolder));
    }
    // Unusable files are passed over, so true means that a non-empty level was appended.
    while (!files_->empty()) {
        Level level = LevelManager::Instance().ReadFile(Listed(files_->Pop()));
        if (!level.empty()) {
            levels_.push_back(std::move(level));
            return true;
        }
    }
    complete_ = true;
    files_.reset();
    return false;
}
