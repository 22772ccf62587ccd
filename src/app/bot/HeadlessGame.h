#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/data/SettingsStore.h"
#include "platform/headless/HeadlessPlatform.h"

namespace app {

/// The whole game, headless, inside this process: fresh settings in memory (optionally starting on
/// a given level), its own temporary data folder, a headless platform and the game scene. Made
/// current on construction; one at a time.
class HeadlessGame {
  public:
    struct Setup {
        /// Stored "Level" to start on (empty: the game's default).
        std::string startLevel;
        uint64_t seed = 1;
        std::string scene = "Scenes/Game";
    };

    explicit HeadlessGame(const Setup& setup);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// False when the scene could not be loaded (logged).
    bool loaded() const { return loaded_; }
    engine::Scene& scene() { return *scene_; }
    engine::SettingsStore& settings() { return *settings_; }
    platform::HeadlessPlatform& platform() { return *platform_; }

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    std::unique_ptr<engine::Scene> scene_;
    bool loaded_ = false;
};

}  // namespace app
