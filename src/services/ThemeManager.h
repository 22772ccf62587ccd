#pragma once

#include <optional>
#include <vector>

#include "services/ThemeData.h"

/// The colour themes of the shipped catalogue "ThemeData.json", read once and never written back.
/// A catalogue that cannot be read or holds no theme is logged as an error at Init; GetThemeData then
/// hands out the default theme (id -1: yellow frame, black and white floor), with a warning the first time.
class ThemeManager {
  public:
    /// Created on first access, which runs Init; destroyed with the game's other singletons
    /// (framework::Singletons), after which the next access reads the catalogues afresh.
    static ThemeManager& Instance();
    static void Init();

    /// A theme drawn uniformly at random.
    ThemeData GetThemeData();
    /// The catalogue's theme with this id, or nothing.
    std::optional<ThemeData> FindThemeData(int themeId) const;

    static constexpr const char* kThemeCatalogueFile = "ThemeData.json";

  private:
    ThemeManager() = default;

    static inline ThemeManager* _instance = nullptr;
    static inline std::vector<ThemeData> themeDatas;
};
