#include "platform/desktop/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/GpuResourceCache.h"
#include "platform/desktop/PointerFeeder.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/ScreenshotWriter.h"
#include "platform/desktop/SdlMixerBackend.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/UiRenderer.h"

namespace platform {

namespace {
constexpr int kDefaultScreenshotFrame = 30;
constexpr float kFixedFrameTime = 1.0f / 60.0f;
/// A frame after a stall (a dragged window, a debugger) counts as this long at most.
constexpr double kLongestFrame = 0.1;
constexpr double kPacedFrame = 1.0 / 60.0;
constexpr int64_t kPruneEveryFrames = 600;
}  // namespace

// Members in order of construction: the window (and its GL context) goes last.
struct DesktopRunner::Parts {
    SdlWindow window;
    std::unique_ptr<DesktopPlatform> device;
    std::unique_ptr<GpuResourceCache> resources;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<UiRenderer> uiRenderer;
    std::unique_ptr<SdlMixerBackend> mixer;
    std::unique_ptr<PointerFeeder> pointer;
    FrameStats stats{std::cout};
    bool focused = true;
    bool minimised = false;
    bool closeRequested = false;
    bool appPaused = false;
};

DesktopRunner::DesktopRunner(DesktopOptions options) : options_(std::move(options)) {}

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

namespace {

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

bool DesktopRunner::Open() {
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    bool fixedFrames = !options_.screenshot.empty();
    if (!p.window.Open("grideater", options_.windowWidth, options_.windowHeight, !fixedFrames)) {
        return false;
    }
    p.device = std::make_unique<DesktopPlatform>(&p.window, options_.dataDir, options_.streamingAssets);
    p.resources = std::make_unique<GpuResourceCache>();
    p.texts = std::make_unique<TextCache>(options_.fontFile);
    if (!p.texts->Open()) {
        engine::Log::Warning("texts will not be drawn");
    }
    p.sceneRenderer = std::make_unique<SceneRenderer>(*p.resources);
    p.uiRenderer = std::make_unique<UiRenderer>(*p.resources, *p.texts);
    if (!p.sceneRenderer->Build() || !p.uiRenderer->Build()) {
        return false;
    }
    p.pointer = std::make_unique<PointerFeeder>(p.window);
    OpenSound(p.mixer);
    return true;
}

namespace {

/// Pause reaches the game once per change, whichever window event caused it.
void UpdateAppPause(bool& appPaused, bool shouldPause, engine::Scene& scene) {
    if (appPaused == shouldPause) {
        return;
    }
    appPaused = shouldPause;
    scene.SendApplicationPause(shouldPause);
}

}  // namespace

int DesktopRunner::Run(engine::Scene& scene) {
    Parts& p = *parts_;
    const bool fixedFrames = !options_.screenshot.empty();
    const int lastFrame = options_.frames.value_or(fixedFrames ? kDefaultScreenshotFrame : -1);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double previous = now();
    int status = 0;

    for (int64_t frame = 1; !p.closeRequested && !p.device->quitRequested(); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                p.closeRequested = true;
            } else if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        p.focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        p.focused = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        p.minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        p.minimised = false;
                        break;
                    default:
                        break;
                }
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                       event.key.repeat == 0) {
                p.window.ToggleFullscreen();
            } else {
                p.pointer->Handle(event);
            }
        }
        if (p.closeRequested) {
            break;
        }
        UpdateAppPause(p.appPaused, !p.focused || p.minimised, scene);
        if (p.mixer) {
            p.mixer->SetPaused(p.minimised || engine::AudioListener::pause());
        }
        if (p.minimised) {
            // Nothing to show: the game's clock stands still until the window is back.
            SDL_WaitEventTimeout(nullptr, 100);
            previous = now();
            --frame;
            continue;
        }

        double start = now();
        float dt =
            fixedFrames ? kFixedFrameTime : static_cast<float>(std::min(start - previous, kLongestFrame));
        previous = start;
        scene.Step(dt);

        int width = p.window.drawableWidth();
        int height = p.window.drawableHeight();
        ScenePassStats scenePass = p.sceneRenderer->Draw(scene, width, height);
        int uiCalls = p.uiRenderer->Draw(scene, width, height);

        if (fixedFrames && frame == lastFrame) {
            if (!WriteFramebufferPng(options_.screenshot, width, height)) {
                status = 1;
            } else {
                engine::Log::Info("wrote the screenshot " + options_.screenshot.string());
            }
        }
        p.window.SwapBuffers();
        p.texts->EndFrame();
        if (frame % kPruneEveryFrames == 0) {
            p.resources->Prune();
        }
        if (!fixedFrames && !p.window.hasVsync()) {
            double spare = kPacedFrame - (now() - start);
            if (spare > 0.001) {
                SDL_Delay(static_cast<Uint32>(spare * 1000.0));
            }
        }
        if (options_.stats) {
            p.stats.Add(
                frame,
                {scenePass.drawCalls, uiCalls, scenePass.instances, scenePass.particles, now() - start},
                now());
        }
        if (lastFrame > 0 && frame >= lastFrame) {
            if (options_.stats) {
                p.stats.Flush(frame);
            }
            break;
        }
    }
    return status;
}

}  // namespace platform
