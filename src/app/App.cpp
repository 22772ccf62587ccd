#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "app/TypeRegistration.h"
#include "app/UnsavedProgressNotice.h"
#include "app/bot/AutoplaySession.h"
#include "app/bot/GameStateLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/Template.h"
#include "framework/Singletons.h"
#include "level/LevelManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/ZentikUtil.h"
#ifdef GRIDEATER_HAS_DESKTOP
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/ScreenshotWriter.h"
#endif
#ifdef GRIDEATER_HAS_WEB
#include "platform/web/WebRunner.h"
#endif

namespace app {

namespace {

constexpr const char* kDefaultScene = "Scenes/Game";
constexpr const char* kFallbackScene = "Scenes/Boot";
constexpr int kHeadlessDefaultFrames = 600;
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

#ifdef GRIDEATER_HAS_WEB
/// Mounted on IndexedDB by the page before main runs.
constexpr const char* kWebDataDir = "/saves";
/// Packed into the site's data file.
constexpr const char* kWebResourcesDir = "/resources";
#endif

std::filesystem::path DefaultDataDir() {
#ifdef GRIDEATER_HAS_WEB
    return kWebDataDir;
#endif
    // An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/grideater; with only
    // HOME=/home/me the result is /home/me/.local/share/grideater; with neither, a folder under
    // the working directory is used.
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
    return engine::Resources::Locate(kDefaultScene, {".json"}) ? kDefaultScene : kFallbackScene;
}

/// The bot's limits from the command line: headless it plays the whole catalogue unless told
/// otherwise; in the window it plays on until the window closes.
BotOptions AutoplayOptions(const Options& options) {
    BotOptions bot;
    if (options.levels) {
        bot.levels = *options.levels;
    } else if (options.headless) {
        bot.levels = static_cast<int>(LevelManager::Instance().GetAllData().size());
    }
    // Without a given seed the bot still gets a fixed one, so its own seed is the same from run to
    // run.
    bot.seed = options.seed.value_or(1);
    return bot;
}

int RunAutoplayHeadless(const Options& options, engine::Scene& scene, engine::Platform& platform) {
    AutoplaySession session(scene, AutoplayOptions(options), &std::cout);
    // No frame count becomes 0, which the session takes as no limit. A given count of 0 therefore
    // also means no limit here, while the plain loop in RunHeadless would step no frames.
    session.RunHeadless(platform, kHeadlessFrameTime, options.frames.value_or(0));
    AutoplaySession::PrintSummary(session.summary(), std::cerr);
    return session.ExitStatus();
}

int RunHeadless(const Options& options, engine::Scene& scene, engine::Platform& platform) {
    int status = 0;
    if (options.autoplay) {
        status = RunAutoplayHeadless(options, scene, platform);
    } else {
        int frames = options.frames.value_or(kHeadlessDefaultFrames);
        for (int i = 0; i < frames && !platform.quitRequested(); ++i) {
            scene.Step(kHeadlessFrameTime);
        }
    }
    // Read while the scene is still alive and before RunSceneOnce sends it the quit message.
    if (options.printState) {
        std::cout << GameStateLine(scene) << std::endl;
    }
    return status;
}

/// Loads the chosen scene into `scene` and readies the game's start; false when it cannot be loaded.
bool StartScene(const Options& options, engine::Scene& scene) {
    // Comes first because the notice added below goes to whichever scene is active.
    scene.MakeActive();
    if (!engine::LoadScene(scene, ChooseScene(options))) {
        return false;
    }
    zentik::ZentikUtil::Instance().RemoveStaleTemporaries();
    UnsavedProgressNotice::AddIfNeeded();
    return true;
}

/// Loads the chosen scene into `scene`, runs it with the loop given, then sends app quit.
template <class Loop>
int RunSceneOnce(const Options& options, engine::Scene& scene, Loop&& loop) {
    engine::Time::Reset();
    if (!StartScene(options, scene)) {
        return 1;
    }
    int status = loop(scene);
    scene.SendApplicationQuit();
    return status;
}

/// A headless run leaves its scene and singletons to the end of the process: quit has stored what
/// matters, and freeing a thousand objects one by one costs more than a short run's frames. Sanitized
/// builds tear down in full so that teardown stays checked.
bool LeavesTeardownToExit(const Options& options) {
#if defined(__SANITIZE_ADDRESS__)
    (void)options;
    return false;
#else
    return options.headless;
#endif
}

/// The game's singletons end with its scene, before the platform and the settings store they use.
template <class Loop>
int RunScene(const Options& options, Loop&& loop) {
    auto scene = std::make_unique<engine::Scene>();
    int status = RunSceneOnce(options, *scene, std::forward<Loop>(loop));
    if (LeavesTeardownToExit(options)) {
        (void)scene.release();
        return status;
    }
    scene.reset();
    zentik::framework::Singletons::DestroyAll();
    return status;
}

int RunHeadlessApp(const Options& options, const std::filesystem::path& dataDir,
                   const std::filesystem::path& streamingAssets) {
    platform::HeadlessPlatform headless(dataDir, streamingAssets);
    headless.SetSafeAreaInsets(options.safeArea);
    engine::Platform::SetCurrent(&headless);
    int status =
        RunScene(options, [&](engine::Scene& scene) { return RunHeadless(options, scene, headless); });
    engine::Platform::SetCurrent(nullptr);
    return status;
}

#ifdef GRIDEATER_HAS_DESKTOP
/// Writes every k-th drawn frame as FILE-0001.png, FILE-0002.png, ... beside FILE.
std::function<void(int, int)> SeriesWriter(const std::filesystem::path& file, int every) {
    return [file, every, frame = 0](int width, int height) mutable {
        if (++frame % every != 0) {
            return;
        }
        char number[16];
        std::snprintf(number, sizeof number, "-%04d", frame / every);
        std::filesystem::path numbered = file;
        numbered.replace_filename(file.stem().string() + number + file.extension().string());
        platform::WriteFramebufferPng(numbered, width, height);
    };
}
#endif

int RunDesktopApp(const Options& options, const std::filesystem::path& dataDir,
                  const std::filesystem::path& streamingAssets) {
#ifdef GRIDEATER_HAS_DESKTOP
    platform::DesktopOptions desktopOptions;
    desktopOptions.windowWidth = options.windowWidth;
    desktopOptions.windowHeight = options.windowHeight;
    desktopOptions.screenshot = options.screenshot;
    desktopOptions.frames = options.frames;
    desktopOptions.stats = options.stats;
    desktopOptions.stepsPerFrame = options.speed;
    desktopOptions.dataDir = dataDir;
    desktopOptions.streamingAssets = streamingAssets;
    if (const char* font = std::getenv("GRIDEATER_FONT"); font != nullptr && *font != '\0') {
        desktopOptions.fontFile = font;
    }
    if (options.screenshotEvery > 0 && !options.screenshot.empty()) {
        desktopOptions.onFrameDrawn = SeriesWriter(options.screenshot, options.screenshotEvery);
    }
    // The runner outlives the scene: components stop their sounds when they are destroyed.
    platform::DesktopRunner desktop(desktopOptions);
    if (!desktop.Open()) {
        return 1;
    }
    desktop.platform().SetSafeAreaInsets(options.safeArea);
    engine::Platform::SetCurrent(&desktop.platform());
    int status = RunScene(options, [&](engine::Scene& scene) {
        if (!options.autoplay) {
            return desktop.Run(scene);
        }
        AutoplaySession session(scene, AutoplayOptions(options), &std::cout);
        int ran = desktop.Run(scene);
        bool limited = options.levels.has_value();
        return ran != 0 ? ran : (limited ? session.ExitStatus() : 0);
    });
    engine::Platform::SetCurrent(nullptr);
    return status;
#else
    (void)options;
    (void)dataDir;
    (void)streamingAssets;
    engine::Log::Error("this build has no desktop platform: run with --headless");
    return 1;
#endif
}
#ifdef GRIDEATER_HAS_WEB
/// Hands the frames to the page and returns at once. The page goes on calling into the runner, the
/// scene and the bot after main has returned, so they live as long as the page does.
int StartWebApp(const Options& options, const std::filesystem::path& dataDir,
                const std::filesystem::path& streamingAssets) {
    platform::WebOptions webOptions;
    webOptions.dataDir = dataDir;
    webOptions.streamingAssets = streamingAssets;
    webOptions.stepsPerFrame = options.speed;
    auto* web = new platform::WebRunner(webOptions);
    if (!web->Open()) {
        return 1;
    }
    engine::Platform::SetCurrent(&web->platform());
    engine::Time::Reset();
    auto* scene = new engine::Scene;
    if (!StartScene(options, *scene)) {
        return 1;
    }
    if (options.autoplay) {
        new AutoplaySession(*scene, AutoplayOptions(options), &std::cout);
    }
    web->Start(*scene, [scene] { return GameStateLine(*scene); });
    return 0;
}
#endif
}  // namespace

int Run(const Options& options) {
    engine::Log::SetVerbose(options.verbose);
    // The root is settled before anything below reads a resource or derives the streaming folder
    // from it. A native build without the option keeps the engine's own root.
    if (!options.resourcesDir.empty()) {
        engine::Resources::SetRoot(options.resourcesDir);
    }
#ifdef GRIDEATER_HAS_WEB
    else {
        engine::Resources::SetRoot(kWebResourcesDir);
    }
#endif
    std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::error_code ec;
    // An existing folder is no error, and the error_code form reports a failure without throwing.
    // The folder has to exist before the settings file is opened in it.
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

    std::filesystem::path streamingAssets = engine::Resources::Root() / "StreamingAssets";
#ifdef GRIDEATER_HAS_WEB
    if (!options.headless) {
        // The page keeps the store: frames run after this returns.
        (void)store.release();
        return StartWebApp(options, dataDir, streamingAssets);
    }
#endif
    int status = options.headless ? RunHeadlessApp(options, dataDir, streamingAssets)
                                  : RunDesktopApp(options, dataDir, streamingAssets);
    engine::Platform::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
    return status;
}

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    // A bad command line prints the usage to stderr and exits with 2, distinct from the 1 of a
    // failed start; requested help goes to stdout and exits with 0.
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
