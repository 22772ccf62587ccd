/*
 * Loads the shipped themes into one static list and hands out copies of them, drawn at random or
 * looked up by id. Instance creates the object, registers its teardown and then runs Init, which
 * fills the list that both getters read.
 */
#include "services/ThemeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/Singletons.h"
#include "level/Serialization.h"
#include "services/ZentikUtil.h"

ThemeManager& ThemeManager::Instance() {
    if (_instance == nullptr) {
        _instance = new ThemeManager();
        zentik::framework::Singletons::Adopt([] {
            delete _instance;
            _instance = nullptr;
            // The list is static and would outlive the deleted object, so it is emptied here too.
            themeDatas.clear();
        });
        Init();
    }
    return *_instance;
}

void ThemeManager::Init() {
    themeDatas = zentik::ZentikUtil::Instance()
                     .ReadFromStreamAssets<Serialization<ThemeData>>(kThemeCatalogueFile)
                     .ToList();
    if (themeDatas.empty()) {
        engine::Log::Error(std::string(kThemeCatalogueFile) + " has no themes; the default theme is used");
    }
}

ThemeData ThemeManager::GetThemeData() {
    if (themeDatas.empty()) {
        static bool warned = false;  // callers may draw repeatedly; once is enough to say why
        if (!warned) {
            warned = true;
            engine::Log::Warning("no colour themes: the default theme is handed out");
        }
        return ThemeData{};
    }
    int count = static_cast<int>(themeDatas.size());
    // The draw relies on Range leaving out its upper bound: with 3 themes the index must be 0, 1
    // or 2.
    return themeDatas[static_cast<size_t>(engine::Random::Range(0, count))];
}

std::optional<ThemeData> ThemeManager::FindThemeData(int themeId) const {
    // With duplicate ids the earliest entry in the catalogue wins.
    for (const auto& theme : themeDatas) {
        if (theme.themeId == themeId) {
            return theme;
        }
    }
    return std::nullopt;
}
