#include "platform/web/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/data/SettingsStore.h"
#include "engine/input/Input.h"
#include "platform/desktop/PointerFeeder.h"
#include "platform/desktop/SceneWindow.h"
#include "platform/web/WebPlatform.h"

namespace platform {

namespace {

/// A frame after a stall (a background tab, a debugger) counts as this long at most.
constexpr double kLongestFrame = 0.1;

// The browser's callbacks are plain functions, so they find the runner and the state line here.
// Start sets both; the destructor clears the runner.
WebRunner* g_runner = nullptr;
std::function<std::string()> g_stateLine;

/// The page's viewport in CSS pixels, as of its last resize: reading the window's size at every
/// frame can make the browser bring its layout up to date first.
EM_JS(void, ReadViewport, (int* out), {
    if (!Module.grideaterViewport) {
        var measure = function() {
            Module.grideaterViewport =
                [ Math.max(1, Math.round(window.innerWidth)), Math.max(1, Math.round(window.innerHeight)) ];
        };
        measure();
        window.addEventListener("resize", measure);
    }
    HEAP32[out >> 2] = Module.grideaterViewport[0];
    HEAP32[(out >> 2) + 1] = Module.grideaterViewport[1];
});

/// The page's safe-area insets (top, right, bottom, left; CSS env() under viewport-fit=cover) in
/// canvas pixels, read from a hidden element padded by them.
EM_JS(void, ReadSafeAreaInsets, (int* out), {
    var probe = Module.grideaterSafeAreaProbe;
    if (!probe) {
        probe = document.createElement("div");
        probe.style.cssText =
            "position: fixed; visibility: hidden; pointer-events: none; padding: " +
            "env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) " +
            "env(safe-area-inset-left)";
        document.body.appendChild(probe);
        Module.grideaterSafeAreaProbe = probe;
    }
    var style = getComputedStyle(probe);
    var ratio = window.devicePixelRatio || 1;
    [ "paddingTop", "paddingRight", "paddingBottom", "paddingLeft" ].forEach(
        function(side, i) { HEAP32[(out >> 2) + i] = Math.round((parseFloat(style[side]) || 0) * ratio); });
});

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

}  // namespace

struct WebRunner::Parts {
    SceneWindow view;
    std::unique_ptr<WebPlatform> device;  // wraps the view's window, so it goes first
    engine::Scene* scene = nullptr;
    double previous = 0;
    int64_t frame = 0;
    /// The viewport the safe-area insets were read for.
    int insetsWidth = 0;
    int insetsHeight = 0;
    bool hidden = false;
    bool stopped = false;
};

WebRunner::WebRunner(WebOptions options) : options_(std::move(options)) {}

WebRunner::~WebRunner() {
    if (g_runner == this) {
        g_runner = nullptr;
    }
}

// Valid only once Open has got past opening the window; before that there is no device to return.
engine::Platform& WebRunner::platform() {
    return *parts_->device;
}

bool WebRunner::Open() {
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    p.device = std::make_unique<WebPlatform>(p.view.window(), options_.dataDir, options_.streamingAssets);
    int viewport[2] = {};
    ReadViewport(viewport);
    return p.view.Open(viewport[0], viewport[1], true, options_.fontFile);
}

void WebRunner::Start(engine::Scene& scene, std::function<std::string()> stateLine) {
    Parts& p = *parts_;
    p.scene = &scene;
    p.previous = emscripten_get_now() / 1000.0;
    g_runner = this;
    g_stateLine = std::move(stateLine);
    // A durable commit (a result, a purchase, a pause) goes to IndexedDB at once; other saved files
    // at the end of the frame that wrote them.
    if (engine::SettingsStore::HasCurrent()) {
        engine::SettingsStore::Current().SetCommitListener([] { FlushSavesToBrowser(); });
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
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
    release.position = engine::Input::pointerPosition();
    release.pressed = false;
    release.fingerId = engine::Input::FirstTouchFingerId();
    engine::Input::Feed(release);
    p.view.ResetPointer();
}

void WebRunner::UpdateSound() {
    Parts& p = *parts_;
    p.view.SetSilent(p.hidden || engine::AudioListener::pause());
}

void WebRunner::HandleEvents() {
    Parts& p = *parts_;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        p.view.pointer().Handle(event);
    }
}

void WebRunner::FollowViewport() {
    Parts& p = *parts_;
    int viewport[2] = {};
    ReadViewport(viewport);
    int width = viewport[0];
    int height = viewport[1];
    if (width != p.view.window().width() || height != p.view.window().height()) {
        // The window keeps its high-DPI flag: the canvas gets width x height at the device pixel ratio.
        SDL_SetWindowSize(p.view.window().handle(), width, height);
    }
    if (width != p.insetsWidth || height != p.insetsHeight) {
        // A turned phone moves its notch and home indicator to other edges.
        p.insetsWidth = width;
        p.insetsHeight = height;
        int insets[4] = {};
        ReadSafeAreaInsets(insets);
        p.device->SetSafeAreaInsets({insets[0], insets[1], insets[2], insets[3]});
    }
    p.device->RefreshScreenSize();
}

void WebRunner::RunFrame() {
    Parts& p = *parts_;
    if (p.stopped) {
        return;
    }
    HandleEvents();
    FollowViewport();
    UpdateSound();
    double now = emscripten_get_now() / 1000.0;
    auto dt = static_cast<float>(std::clamp(now - p.previous, 0.0, kLongestFrame));
    p.previous = now;
    for (int step = 0; step < options_.stepsPerFrame; ++step) {
        p.scene->Step(dt);
    }

    p.view.Draw(*p.scene);
    p.view.EndFrame();
    if (++p.frame == 1) {
        AnnounceFirstFrame();
    }
    if (p.device->TakePersistentDataChange()) {
        FlushSavesToBrowser();
    }
    if (p.device->quitRequested()) {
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
