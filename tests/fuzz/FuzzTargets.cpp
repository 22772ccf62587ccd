/*
 * Looks up fuzz functions by the names targets.txt uses. The table is built on the first call, and
 * a target without an entry cannot be found.
 */
#include "FuzzTargets.h"

#include <map>

namespace fuzz {

TargetFunction FindTarget(const std::string& function) {
    static const std::map<std::string, TargetFunction> targets = {
        {"LevelReader", LevelReader},
        {"TemplateReader", TemplateReader},
        {"CatalogueReader", CatalogueReader},
        {"StorageRecordReader", StorageRecordReader},
        {"SettingsStoreReader", SettingsStoreReader},
    };
    auto it = targets.find(function);
    return it != targets.end() ? it->second : nullptr;
}

}  // namespace fuzz
