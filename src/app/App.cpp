#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/Template.h"
#include "platform/headless/HeadlessPlatform.h"

namespace app {

namespace {

constexpr const char* kDefaultScene = "Scenes/Game";
constexpr const char* kFallbackScene = "Scenes/Boot";
constexpr int kHeadlessDefaultFrames = 600;
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "grideater";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "grideater";
    }
    return std::filesystem::current_path() / "grideater-data";
}

std::string ChooseScene(const Options& options) {
    if (!options.scene.empty()) {
        return options.scene;
    }
    return engine::Resources::ReadText(kDefaultScene) ? kDefaultScene : kFallbackScene;
}

int RunHeadless(const Options& options, engine::Scene& scene, engine::Platform& platform) {
    int frames = options.frames.value_or(kHeadlessDefaultFrames);
    for (int i = 0; i < frames && !platform.quitRequested(); ++i) {
        scene.Step(kHeadlessFrameTime);
    }
    return 0;
}

}  // namespace

int Run(const Options& options) {
    engine::Log::SetVerbose(options.verbose);
    if (!options.resourcesDir.empty()) {
        engine::Resources::SetRoot(options.resourcesDir);
    }
    std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        engine::Log::Error("cannot create the data folder " + dataDir.string() + ": " + ec.message());
        return 1;
    }
    auto store = engine::SettingsStore::Open(dataDir / "settings.db");
    if (!store) {
        return 1;
    }
    engine::SettingsStore::SetCurrent(store.get());
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    RegisterAllTypes();

    platform::HeadlessPlatform headless(dataDir, engine::Resources::Root() / "StreamingAssets");
    engine::Platform::SetCurrent(&headless);

    engine::Time::Reset();
    int status = 0;
    {
        engine::Scene scene;
        scene.MakeActive();
        std::string scenePath = ChooseScene(options);
        if (!engine::LoadScene(scene, scenePath)) {
            return 1;
        }
        status = RunHeadless(options, scene, headless);
        scene.SendApplicationQuit();
    }
    engine::Platform::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
    return status;
}

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        std::cerr << "grideater: " << error << "\n" << UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    return Run(options);
}

}  // namespace app
