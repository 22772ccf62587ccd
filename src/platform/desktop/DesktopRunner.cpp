/*
 * Runs the desktop program around one scene: Open builds the window and everything that depends on
 * its GL context, then Run repeats events, pause state, scene step, drawing and pacing. The state
 * shared by these steps lives in Parts, which Open creates, so Run and platform() need Open to
 * have succeeded. A screenshot path in the options switches the whole run to fixed time steps and
 * no pacing delay, making the frame number alone decide the game time that is captured.
 */
#include "platform/desktop/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/GpuResourceCache.h"
#include "platform/desktop/PointerFeeder.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/ScreenshotWriter.h"
#include "platform/desktop/SdlMixerBackend.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/UiRenderer.h"

namespace platform {

namespace {
// With the fixed step below, frame 30 shows the scene after 30 / 60 = 0.5 seconds of game time.
constexpr int kDefaultScreenshotFrame = 30;
constexpr float kFixedFrameTime = 1.0f / 60.0f;
/// A frame after a stall (a dragged window, a debugger) counts as this long at most.
constexpr double kLongestFrame = 0.1;
constexpr double kPacedFrame = 1.0 / 60.0;
// About ten seconds at 60 frames per second.
constexpr int64_t kPruneEveryFrames = 600;
}  // namespace

// Members in order of construction: the window (and its GL context) goes last.
struct DesktopRunner::Parts {
    SdlWindow window;
    std::unique_ptr<DesktopPlatform> device;
    std::unique_ptr<GpuResourceCache> resources;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<UiRenderer> uiRenderer;
    std::unique_ptr<SdlMixerBackend> mixer;
    std::unique_ptr<PointerFeeder> pointer;
    FrameStats stats{std::cout};
    bool focused = true;
    bool minimised = false;
    bool closeRequested = false;
    bool appPaused = false;
    bool silent = false;
};

DesktopRunner::DesktopRunner(DesktopOptions options) : options_(std::move(options)) {}

// The engine's current backend is a plain pointer to the mixer, so it is withdrawn before the
// mixer dies, and only if it is still this one. SDL_Quit comes after the parts, because their
// destructors still use the window, its GL context and the audio device.
DesktopRunner::~DesktopRunner() {
    if (parts_ && parts_->mixer && &engine::AudioBackend::Current() == parts_->mixer.get()) {
        engine::AudioBackend::SetCurrent(nullptr);
    }
    parts_.reset();
    SDL_Quit();
}

engine::Platform& DesktopRunner::platform() {
    return *parts_->device;
}

int64_t DesktopRunner::textRenderCount() const {
    return parts_ && parts_->fonts ? parts_->fonts->renderCount() : 0;
}

namespace {

// Installs the mixer as the engine's backend only once it has opened. On failure the pointer ends
// up null, which the rest of the runner takes to mean that there is no sound to pause or withdraw.
void OpenSound(std::unique_ptr<SdlMixerBackend>& mixer) {
    mixer = std::make_unique<SdlMixerBackend>();
    std::string reason;
    if (mixer->Open(reason)) {
        engine::AudioBackend::SetCurrent(mixer.get());
        return;
    }
    // Clips still end after their length: the headless backend keeps the engine's timing.
    engine::Log::Warning("no sound device (" + reason + "): running silent");
    mixer.reset();
}

}  // namespace

// The order matters: GL objects need the window's context, and both renderers keep references to
// the cache and fonts made before them. A missing font or sound device only costs texts or sound,
// while a failed window or shader ends the start.
bool DesktopRunner::Open() {
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    bool fixedFrames = !options_.screenshot.empty();
    if (!p.window.Open("grideater", options_.windowWidth, options_.windowHeight, !fixedFrames)) {
        return false;
    }
    p.device = std::make_unique<DesktopPlatform>(&p.window, options_.dataDir, options_.streamingAssets);
    p.resources = std::make_unique<GpuResourceCache>();
    p.fonts = std::make_unique<FontLibrary>(options_.fontFile);
    if (!p.fonts->Open()) {
        engine::Log::Warning("texts will not be drawn");
    }
    p.sceneRenderer = std::make_unique<SceneRenderer>(*p.resources);
    p.uiRenderer = std::make_unique<UiRenderer>(*p.resources, *p.fonts);
    if (!p.sceneRenderer->Build() || !p.uiRenderer->Build()) {
        return false;
    }
    p.pointer = std::make_unique<PointerFeeder>(p.window);
    OpenSound(p.mixer);
    return true;
}

void DesktopRunner::HandleEvents() {
    Parts& p = *parts_;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            p.closeRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window.event);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
            p.window.ToggleFullscreen();
        } else {
            p.pointer->Handle(event);
        }
    }
}

void DesktopRunner::HandleWindowEvent(int what) {
    Parts& p = *parts_;
    switch (what) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            p.focused = false;
            // The button may be released while another window has the input, so the press is
            // dropped here rather than left held.
            p.pointer->CancelPress();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            p.focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            p.minimised = true;
            p.pointer->CancelPress();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            p.minimised = false;
            break;
        default:
            break;
    }
}

// Focus and minimising are separate flags because their events arrive independently: a window that
// is restored but not yet focused stays paused. Both the pause and the silence are compared with
// their last value, so the scene and the mixer are called on changes only.
void DesktopRunner::UpdatePause(engine::Scene& scene) {
    Parts& p = *parts_;
    // The game hears of a pause once per change, whichever window event caused it.
    bool shouldPause = !p.focused || p.minimised;
    if (p.appPaused != shouldPause) {
        p.appPaused = shouldPause;
        scene.SendApplicationPause(shouldPause);
    }
    // A paused game is silent; otherwise the game's own listener pause decides.
    bool silent = p.appPaused || engine::AudioListener::pause();
    if (p.mixer && silent != p.silent) {
        p.silent = silent;
        p.mixer->SetPaused(silent);
    }
}

bool DesktopRunner::DrawFrame(engine::Scene& scene, bool writeScreenshot) {
    Parts& p = *parts_;
    int width = p.window.drawableWidth();
    int height = p.window.drawableHeight();
    ScenePassStats scenePass = p.sceneRenderer->Draw(scene, width, height);
    int uiCalls = p.uiRenderer->Draw(scene, width, height);
    // The frame time is still unknown here; Run fills in the last field after pacing.
    lastFrameCost_ = {scenePass.drawCalls, uiCalls, scenePass.instances, scenePass.particles, 0};
    if (options_.onFrameDrawn) {
        options_.onFrameDrawn(width, height);
    }
    bool ok = true;
    if (writeScreenshot) {
        // The pixels have to be read before the swap, after which the back buffer's contents are
        // undefined.
        ok = WriteFramebufferPng(options_.screenshot, width, height);
        if (ok) {
            engine::Log::Info("wrote the screenshot " + options_.screenshot.string());
        }
    }
    p.window.SwapBuffers();
    p.fonts->EndFrame();
    return ok;
}

// Frame numbers start at 1 in each call, while the close request and pause state carry over in
// Parts. A failed screenshot sets the status to 1 but does not itself stop the loop.
int DesktopRunner::Run(engine::Scene& scene) {
    Parts& p = *parts_;
    const bool fixedFrames = !options_.screenshot.empty();
    // An explicit frame count wins over both defaults; -1, like any count of 0 or less, never
    // meets the end test below.
    const int lastFrame = options_.frames.value_or(fixedFrames ? kDefaultScreenshotFrame : -1);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double previous = now();
    int status = 0;

    for (int64_t frame = 1; !p.device->quitRequested(); ++frame) {
        HandleEvents();
        if (p.closeRequested) {
            break;
        }
        UpdatePause(scene);
        // A screenshot run counts frames, not focus: a virtual display may never give it one.
        if (p.minimised || (p.appPaused && !fixedFrames)) {
            // The game's clock stands still until the window is back and focused; a window still
            // on screen keeps its last picture.
            if (!p.minimised) {
                DrawFrame(scene, false);
            }
            // Sleeps until an event arrives or 100 ms pass, so a paused game does not spin. With a
            // null argument SDL leaves the event in the queue for HandleEvents.
            SDL_WaitEventTimeout(nullptr, 100);
            // Without this the first step after the pause would include the time spent waiting.
            previous = now();
            // Cancels the loop's increment, so paused passes do not use up the frame limit.
            --frame;
            continue;
        }
        // Time is measured from start to start, so the step covers the previous frame's drawing,
        // swap and delay as well.
        double start = now();
        float dt =
            fixedFrames ? kFixedFrameTime : static_cast<float>(std::min(start - previous, kLongestFrame));
        previous = start;
        scene.Step(dt);
        if (!DrawFrame(scene, fixedFrames && frame == lastFrame)) {
            status = 1;
        }
        if (frame % kPruneEveryFrames == 0) {
            p.resources->Prune();
        }
        // With vsync the swap already sets the pace. Otherwise the rest of the 16.67 ms is slept
        // in whole milliseconds: 5 ms of work leaves 11.67, so the delay is 11.
        if (!fixedFrames && !p.window.hasVsync()) {
            double spare = kPacedFrame - (now() - start);
            if (spare > 0.001) {
                SDL_Delay(static_cast<Uint32>(spare * 1000.0));
            }
        }
        // Taken after the delay, so the reported frame time includes the pacing and not just the
        // work.
        lastFrameCost_.frameSeconds = now() - start;
        if (options_.stats) {
            p.stats.Add(frame, lastFrameCost_, now());
        }
        if (lastFrame > 0 && frame >= lastFrame) {
            if (options_.stats) {
                // Prints the last partial second, which Add would otherwise have kept back.
                p.stats.Flush(frame);
            }
            break;
        }
    }
    return status;
}

}  // namespace platform
