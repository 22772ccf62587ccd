/*
 * Runs a scene in a desktop window: Open builds the window side and the platform object, then Run
 * repeats events, pause check, scene steps, drawing and pacing until a close, a quit or the last
 * frame. Window events leave flags in Parts, which UpdatePause and Run read once the event queue
 * is empty. A screenshot path in the options switches Run to a fixed time step, so game time in
 * the picture does not depend on the machine's speed. Open must come before platform() and Run,
 * which use parts_ unchecked.
 */
#include "platform/desktop/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/PointerFeeder.h"
#include "platform/desktop/SceneWindow.h"
#include "platform/desktop/ScreenshotWriter.h"

namespace platform {

namespace {
// With one step per frame, a screenshot run has advanced the scene by 30 / 60 = 0.5 s when this
// frame is drawn.
constexpr int kDefaultScreenshotFrame = 30;
constexpr float kFixedFrameTime = 1.0f / 60.0f;
/// A frame after a stall (a dragged window, a debugger) counts as this long at most.
constexpr double kLongestFrame = 0.1;
constexpr double kPacedFrame = 1.0 / 60.0;
}  // namespace

struct DesktopRunner::Parts {
    SceneWindow view;
    std::unique_ptr<DesktopPlatform> device;  // wraps the view's window, so it goes first
    FrameStats stats{std::cout};
    // Taken as true until an event says otherwise, so the first frames need not wait for a focus
    // event.
    bool focused = true;
    bool minimised = false;
    bool closeRequested = false;
    // The state last sent to the scene; UpdatePause compares against it.
    bool appPaused = false;
};

DesktopRunner::DesktopRunner(DesktopOptions options) : options_(std::move(options)) {}

DesktopRunner::~DesktopRunner() {
    // SDL_Quit shuts down every subsystem, so what the parts hold from SDL has to be released
    // before it.
    parts_.reset();
    SDL_Quit();
}

engine::Platform& DesktopRunner::platform() {
    return *parts_->device;
}

// Returns 0 before Open, when there are no parts to ask.
int64_t DesktopRunner::textRenderCount() const {
    return parts_ ? parts_->view.textRenderCount() : 0;
}

int64_t DesktopRunner::pictureUploadCount() const {
    return parts_ ? parts_->view.pictureUploadCount() : 0;
}

bool DesktopRunner::Open() {
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    // Made before the view opens, so the platform object exists even when Open returns false.
    p.device =
        std::make_unique<DesktopPlatform>(&p.view.window(), options_.dataDir, options_.streamingAssets);
    bool fixedFrames = !options_.screenshot.empty();
    return p.view.Open(options_.windowWidth, options_.windowHeight, !fixedFrames, options_.fontFile);
}

void DesktopRunner::HandleEvents() {
    Parts& p = *parts_;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // Only noted here: Run leaves the loop after the queue is drained, before another
            // scene step.
            p.closeRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window.event);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
            // Key repeats are left out above, or holding F11 would flip the window back and forth.
            p.view.window().ToggleFullscreen();
        } else {
            p.view.pointer().Handle(event);
        }
    }
}

void DesktopRunner::HandleWindowEvent(int what) {
    Parts& p = *parts_;
    switch (what) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            p.focused = false;
            // The release may go to another window and never arrive here, which would leave the
            // press held.
            p.view.pointer().CancelPress();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            p.focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            p.minimised = true;
            p.view.pointer().CancelPress();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            p.minimised = false;
            break;
        default:
            break;
    }
}

// Focus and minimising are tracked apart, and either one pauses. A window restored without focus
// has minimised false but focused still false, so the game stays paused until the focus event
// comes.
void DesktopRunner::UpdatePause(engine::Scene& scene) {
    Parts& p = *parts_;
    // The game hears of a pause once per change, whichever window event caused it.
    bool shouldPause = !p.focused || p.minimised;
    if (p.appPaused != shouldPause) {
        p.appPaused = shouldPause;
        scene.SendApplicationPause(shouldPause);
    }
    // A paused game is silent; otherwise the game's own listener pause decides.
    p.view.SetSilent(p.appPaused || engine::AudioListener::pause());
}

bool DesktopRunner::DrawFrame(engine::Scene& scene, bool writeScreenshot) {
    Parts& p = *parts_;
    int width = p.view.window().drawableWidth();
    int height = p.view.window().drawableHeight();
    // Replaces the whole cost record, which is why Run fills in frameSeconds only after this
    // method returns.
    lastFrameCost_ = p.view.Draw(scene);
    if (options_.onFrameDrawn) {
        options_.onFrameDrawn(width, height);
    }
    bool ok = true;
    if (writeScreenshot) {
        // Has to happen before SwapBuffers, because the back buffer's contents are undefined after
        // a swap. The same holds for the onFrameDrawn hook above.
        ok = WriteFramebufferPng(options_.screenshot, width, height);
        if (ok) {
            engine::Log::Info("wrote the screenshot " + options_.screenshot.string());
        }
    }
    p.view.window().SwapBuffers();
    p.view.EndFrame();
    return ok;
}

int DesktopRunner::Run(engine::Scene& scene) {
    Parts& p = *parts_;
    const bool fixedFrames = !options_.screenshot.empty();
    // An explicit frame count wins, then the screenshot default; 0 or less means no limit.
    const int lastFrame = options_.frames.value_or(fixedFrames ? kDefaultScreenshotFrame : -1);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double previous = now();
    int status = 0;

    // Counting starts at 1, so a limit of 30 draws exactly 30 frames. The quit request is tested
    // only here, so a frame in which the game asks to quit is still drawn and shown.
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
            // Sleeps until an event comes or 100 ms pass instead of spinning. With a null pointer
            // SDL leaves the event in the queue, so HandleEvents still gets it.
            SDL_WaitEventTimeout(nullptr, 100);
            // Keeps the paused time out of the next dt.
            previous = now();
            // Cancels the loop's increment, so paused turns do not use up the frame limit.
            --frame;
            continue;
        }
        double start = now();
        // After a stall of 2 s the scene is advanced by 0.1 s, not by 2.
        float dt =
            fixedFrames ? kFixedFrameTime : static_cast<float>(std::min(start - previous, kLongestFrame));
        previous = start;
        // Each step gets the full dt: 3 steps of 1/60 s move the game on by 0.05 s per drawn
        // frame.
        for (int step = 0; step < options_.stepsPerFrame; ++step) {
            scene.Step(dt);
        }
        if (!DrawFrame(scene, fixedFrames && frame == lastFrame)) {
            status = 1;
        }
        if (!fixedFrames && !p.view.window().hasVsync()) {
            // Without vsync the rest of the 1/60 s is slept away: 6 ms of work leaves about 10.67
            // ms, cut to a delay of 10. Below 1 ms the cast would give 0, so no delay is asked
            // for.
            double spare = kPacedFrame - (now() - start);
            if (spare > 0.001) {
                SDL_Delay(static_cast<Uint32>(spare * 1000.0));
            }
        }
        // Covers steps, drawing, the swap and the delay above, so it is the frame's length, not
        // its work alone.
        lastFrameCost_.frameSeconds = now() - start;
        if (options_.stats) {
            p.stats.Add(frame, lastFrameCost_, now());
        }
        if (lastFrame > 0 && frame >= lastFrame) {
            if (options_.stats) {
                // Prints the frames gathered since the last line, which would otherwise be lost on
                // leaving.
                p.stats.Flush(frame);
            }
            break;
        }
    }
    return status;
}

}  // namespace platform
