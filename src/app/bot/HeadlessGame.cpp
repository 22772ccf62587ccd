/*
 * Brings up one game inside the process and takes it down again. The engine's global state is
 * reset and the settings and platform are made current before the scene loads, so the scene starts
 * with them in place. Because that state is global, two of these must not overlap.
 */
#include "app/bot/HeadlessGame.h"

#include <unistd.h>

#include <atomic>

#include "app/TypeRegistration.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "framework/GameConstants.h"

namespace app {

namespace {
// The process id keeps parallel processes apart and the counter keeps games in one process apart.
// Removing the folder first clears what an earlier process with the same id may have left.
std::filesystem::path FreshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("grideater-bot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

HeadlessGame::HeadlessGame(const Setup& setup) : dataDir_(FreshDataDir()) {
    RegisterAllTypes();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(setup.seed);
    settings_ = engine::SettingsStore::InMemory();
    if (!setup.startLevel.empty()) {
        settings_->SetString(zentik::framework::SettingsKeys::Level, setup.startLevel);
    }
    engine::SettingsStore::SetCurrent(settings_.get());
    platform_ =
        std::make_unique<platform::HeadlessPlatform>(dataDir_, engine::Resources::Root() / "StreamingAssets");
    engine::Platform::SetCurrent(platform_.get());
    scene_ = std::make_unique<engine::Scene>();
    scene_->MakeActive();
    loaded_ = engine::LoadScene(*scene_, setup.scene);
}

HeadlessGame::~HeadlessGame() {
    if (loaded_) {
        scene_->SendApplicationQuit();
    }
    // The scene goes while the settings and platform are still current, so its teardown can use
    // them; the global pointers are cleared before their owners are destroyed.
    scene_.reset();
    engine::Platform::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
    std::error_code ec;
    // The overload with an error code reports failure without throwing a filesystem error out of
    // the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace app
