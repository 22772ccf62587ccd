/*
 * Drives the game inside a web page. Open builds the window, the drawing parts and the sound in
 * dependency order, and Start records the scene and registers the browser callbacks, so Open must
 * have succeeded first. From then on the page calls in: RunFrame turns events into one scene step,
 * draws it and does periodic upkeep, while visibility changes go to SetPageHidden. Both share the
 * Parts struct, above all its clock and its sound state. Saved files reach IndexedDB through a
 * hook on the page's Module object.
 */
#include "platform/web/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SettingsStore.h"
#include "engine/input/Input.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/GpuResourceCache.h"
#include "platform/desktop/PointerFeeder.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/SdlMixerBackend.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/web/WebPlatform.h"

namespace platform {

namespace {

/// A frame after a stall (a background tab, a debugger) counts as this long at most.
constexpr double kLongestFrame = 0.1;
// Unused GPU resources are looked for about every ten seconds at 60 frames a second.
constexpr int64_t kPruneEveryFrames = 600;
/// How often the saves folder is looked at for changes to copy to IndexedDB.
constexpr int64_t kSavesCheckEveryFrames = 15;

// The browser's callbacks are plain functions, so they find the runner and the state line here.
// Start sets both; the destructor clears the runner.
WebRunner* g_runner = nullptr;
std::function<std::string()> g_stateLine;

// CSS pixels, not device pixels. At least 1, so a collapsed page never asks for an empty window.
EM_JS(int, ViewportWidth, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, ViewportHeight, (), { return Math.max(1, Math.round(window.innerHeight)); });

// The page supplies the hook; without it the call does nothing.
EM_JS(void, FlushSavesToBrowser, (), {
    if (typeof Module.grideaterFlushSaves == "function") {
        Module.grideaterFlushSaves();
    }
});

EM_JS(void, AnnounceFirstFrame, (), {
    if (typeof Module.grideaterFirstFrame == "function") {
        Module.grideaterFirstFrame();
    }
});

// EM_FALSE leaves the browser's own handling of the event in place. The null test covers an event
// that arrives after the runner is gone.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (g_runner != nullptr) {
        g_runner->SetPageHidden(event->hidden != 0);
    }
    return EM_FALSE;
}

void Frame(void* runner) {
    static_cast<WebRunner*>(runner)->RunFrame();
}

/// Sizes and modification times of every file in the folder, folded into one number.
size_t FolderStamp(const std::filesystem::path& folder) {
    // The error-code overloads keep a missing or changing folder from throwing. A folder that
    // can't be opened gives 0.
    std::error_code ec;
    size_t stamp = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) {
            continue;
        }
        auto size = it->file_size(fileEc);
        auto time = it->last_write_time(fileEc).time_since_epoch().count();
        // The path is hashed too, so a rename changes the stamp even when size and time stay the
        // same. Multiplying the running value makes the order of the files count.
        stamp = stamp * 1000003u ^ std::hash<std::string>{}(it->path().string()) ^
                static_cast<size_t>(size) * 31u ^ static_cast<size_t>(time);
    }
    return stamp;
}

}  // namespace

// Members in order of construction: the window (and its GL context) goes last.
struct WebRunner::Parts {
    SdlWindow window;
    std::unique_ptr<WebPlatform> device;
    std::unique_ptr<GpuResourceCache> resources;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<UiRenderer> uiRenderer;
    std::unique_ptr<SdlMixerBackend> mixer;
    std::unique_ptr<PointerFeeder> pointer;
    // Borrowed, and null until Start; SetPageHidden uses that to ignore calls that come too early.
    engine::Scene* scene = nullptr;
    // Time of the last step in seconds, from the browser's millisecond clock.
    double previous = 0;
    int64_t frame = 0;
    size_t savesStamp = 0;
    bool hidden = false;
    // The pause state last sent to the mixer, so that only changes are passed on.
    bool silent = false;
    bool stopped = false;
};

WebRunner::WebRunner(WebOptions options) : options_(std::move(options)) {}

// The current audio backend may point into parts_, which is destroyed right after this body, so it
// is unset first, but only if it is still this runner's mixer.
WebRunner::~WebRunner() {
    if (g_runner == this) {
        g_runner = nullptr;
    }
    if (parts_ && parts_->mixer && &engine::AudioBackend::Current() == parts_->mixer.get()) {
        engine::AudioBackend::SetCurrent(nullptr);
    }
}

// Valid only once Open has got past opening the window; before that there is no device to return.
engine::Platform& WebRunner::platform() {
    return *parts_->device;
}

bool WebRunner::Open() {
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    if (!p.window.Open("grideater", ViewportWidth(), ViewportHeight(), true)) {
        return false;
    }
    p.device = std::make_unique<WebPlatform>(p.window, options_.dataDir, options_.streamingAssets);
    p.resources = std::make_unique<GpuResourceCache>();
    p.fonts = std::make_unique<FontLibrary>(options_.fontFile);
    if (!p.fonts->Open()) {
        engine::Log::Warning("texts will not be drawn");
    }
    p.sceneRenderer = std::make_unique<SceneRenderer>(*p.resources);
    p.uiRenderer = std::make_unique<UiRenderer>(*p.resources, *p.fonts);
    // Without shaders there is no picture, so this ends Open, while a missing font or sound device
    // only costs a warning.
    if (!p.sceneRenderer->Build() || !p.uiRenderer->Build()) {
        return false;
    }
    p.pointer = std::make_unique<PointerFeeder>(p.window);
    p.mixer = std::make_unique<SdlMixerBackend>();
    std::string reason;
    if (p.mixer->Open(reason)) {
        engine::AudioBackend::SetCurrent(p.mixer.get());
    } else {
        engine::Log::Warning("no sound (" + reason + "): playing silent");
        // A null mixer stands for silent play; UpdateSound and the destructor test for it.
        p.mixer.reset();
    }
    return true;
}

void WebRunner::Start(engine::Scene& scene, std::function<std::string()> stateLine) {
    Parts& p = *parts_;
    p.scene = &scene;
    // Starts the clock here so that loading time does not count towards the first step.
    p.previous = emscripten_get_now() / 1000.0;
    // Files already present are the baseline and do not trigger a copy.
    p.savesStamp = FolderStamp(options_.dataDir);
    g_runner = this;
    g_stateLine = std::move(stateLine);
    // A durable commit (a result, a purchase, a pause) goes to IndexedDB at once; other saved files
    // are copied when a look at the folder finds them changed.
    if (engine::SettingsStore::HasCurrent()) {
        engine::SettingsStore::Current().SetCommitListener([] { FlushSavesToBrowser(); });
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    // A rate of 0 follows the page's animation frames, and the last 0 makes this call return
    // instead of simulating an endless loop.
    emscripten_set_main_loop_arg(Frame, this, 0, 0);
}

void WebRunner::SetPageHidden(bool hidden) {
    Parts& p = *parts_;
    if (p.hidden == hidden || p.scene == nullptr) {
        return;
    }
    p.hidden = hidden;
    if (hidden) {
        ReleasePointer();
        FlushSavesToBrowser();
    }
    // A hidden page gets no frames, so its sound stops here rather than at the next frame.
    UpdateSound();
    p.scene->SendApplicationPause(hidden);
    // Restarts the clock, so the time spent hidden is left out of the next step.
    p.previous = emscripten_get_now() / 1000.0;
}

void WebRunner::ReleasePointer() {
    Parts& p = *parts_;
    // A finger or button lifted while the page was away is never seen: end the press here.
    engine::PointerSample release;
    // The release repeats the last known position and finger, so it ends that press where it was
    // instead of moving it.
    release.position = engine::Input::pointerPosition();
    release.pressed = false;
    release.fingerId = engine::Input::FirstTouchFingerId();
    engine::Input::Feed(release);
    p.pointer = std::make_unique<PointerFeeder>(p.window);
}

void WebRunner::UpdateSound() {
    Parts& p = *parts_;
    bool silent = p.hidden || engine::AudioListener::pause();
    if (p.mixer && silent != p.silent) {
        p.silent = silent;
        p.mixer->SetPaused(silent);
    }
}

void WebRunner::HandleEvents() {
    Parts& p = *parts_;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        p.pointer->Handle(event);
    }
}

void WebRunner::FollowViewport() {
    Parts& p = *parts_;
    int width = ViewportWidth();
    int height = ViewportHeight();
    // Resizes only on a real change, since this runs every frame.
    if (width != p.window.width() || height != p.window.height()) {
        // The window keeps its high-DPI flag: the canvas gets width x height at the device pixel ratio.
        SDL_SetWindowSize(p.window.handle(), width, height);
    }
}

void WebRunner::FlushSavesWhenChanged() {
    Parts& p = *parts_;
    // Walks the whole folder, which is why RunFrame calls this only every 15 frames, about four
    // times a second at 60.
    size_t stamp = FolderStamp(options_.dataDir);
    if (stamp != p.savesStamp) {
        p.savesStamp = stamp;
        FlushSavesToBrowser();
    }
}

void WebRunner::RunFrame() {
    Parts& p = *parts_;
    if (p.stopped) {
        return;
    }
    // Input and canvas size come before the step, so the scene reacts to this frame's presses and
    // is drawn at the current size.
    HandleEvents();
    FollowViewport();
    UpdateSound();
    double now = emscripten_get_now() / 1000.0;
    // A normal 0.016 s passes unchanged, a 3 s stall becomes 0.1 s, and a clock that stepped back
    // gives 0.
    auto dt = static_cast<float>(std::clamp(now - p.previous, 0.0, kLongestFrame));
    p.previous = now;
    p.scene->Step(dt);

    int width = p.window.drawableWidth();
    int height = p.window.drawableHeight();
    p.sceneRenderer->Draw(*p.scene, width, height);
    p.uiRenderer->Draw(*p.scene, width, height);
    p.fonts->EndFrame();
    if (++p.frame == 1) {
        AnnounceFirstFrame();
    }
    if (p.frame % kPruneEveryFrames == 0) {
        p.resources->Prune();
    }
    if (p.frame % kSavesCheckEveryFrames == 0) {
        FlushSavesWhenChanged();
    }
    if (p.device->quitRequested()) {
        // The scene hears of the quit before the flush, so files it writes in response are copied
        // as well. The flag turns any later call of RunFrame into a no-op.
        p.stopped = true;
        p.scene->SendApplicationQuit();
        FlushSavesToBrowser();
        emscripten_cancel_main_loop();
    }
}

}  // namespace platform

/// window.grideater.state(): the same line as --print-state.
extern "C" EMSCRIPTEN_KEEPALIVE const char* grideater_state() {
    // Static, so the returned pointer stays valid until the next call overwrites the line.
    static std::string line;
    line = platform::g_stateLine ? platform::g_stateLine() : std::string();
    return line.c_str();
}
