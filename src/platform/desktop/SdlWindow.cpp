/*
 * Opens the desktop or browser window, gives it an OpenGL context and swaps its buffers. Open
 * starts SDL video, sets the context attributes and tries CreateWindowAndContext with 4 samples,
 * then with none; the other methods work on the window_ it leaves behind, so they need a
 * successful Open first. Sizes are asked of SDL at each call and not stored. The destructor undoes
 * whatever part of Open was reached.
 */
#include "platform/desktop/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/desktop/GlApi.h"

namespace platform {

// Each step has its own test because Open can stop part way. The context goes before the window it
// was created for, and the video system last, since both depend on it.
SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool vsync) {
    // "0" leaves high-DPI support on; it is set before the window exists so that
    // SDL_WINDOW_ALLOW_HIGHDPI can take effect.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error(std::string("cannot start the video system: ") + SDL_GetError() +
                           " (run with --headless on a machine without a display)");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // Attributes only shape contexts created later, so they must all be set before
    // CreateWindowAndContext runs.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Smooth cube edges when the driver can; plain otherwise.
    if (!CreateWindowAndContext(title, width, height, 4) &&
        !CreateWindowAndContext(title, width, height, 0)) {
        return false;
    }
    // The swap interval calls and glGetString below act on the current context, so this has to
    // come before them.
    SDL_GL_MakeCurrent(window_, context_);
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace the browser's frames.
    vsync_ = vsync;
#else
    // Adaptive vsync first: it tears a late frame instead of halving the rate.
    vsync_ = vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // When vsync is true the line above has already picked the interval: -1, or 1 if the driver
    // refuses -1, and vsync_ turns false if both are refused. When it is false no interval was set
    // there, so 0 is asked for here.
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
    }
#endif
    engine::Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                      " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// Makes one attempt and leaves window_ null when it fails, so Open can call it again with fewer
// samples.
bool SdlWindow::CreateWindowAndContext(const std::string& title, int width, int height, int samples) {
    // Both values are written on each attempt, because the settings of a failed 4-sample try would
    // otherwise carry over into the plain one.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        // A failure with 4 samples is not final, so only the attempt with 0 samples logs.
        if (samples == 0) {
            engine::Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        }
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        if (samples == 0) {
            engine::Log::Error(
                std::string("cannot create an OpenGL context (3.3 core, or WebGL 2 in a browser): ") +
                SDL_GetError());
        }
        // The pixel format belongs to the window, so a retry needs a new one; without this the
        // first window would stay open beside the second.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
#ifdef GL_MULTISAMPLE
    // SDL_GL_CreateContext leaves the new context current, so GL calls already work here.
    if (samples > 0) {
        glEnable(GL_MULTISAMPLE);
    }
#endif
    return true;
}

void SdlWindow::ToggleFullscreen() {
    // The flag flips first, so both paths below read the state being entered, not the one being
    // left.
    fullscreen_ = !fullscreen_;
    // On X11 SDL's own full screen leaves the resize to a window manager and, without one, reports a
    // size the window never takes; a borderless window over the display is placed by the server
    // itself, so the drawable size is always the window's.
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") {
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    if (fullscreen_) {
        // Position and size are saved before the border goes and the window moves; afterwards they
        // would describe the full-screen window, and leaving full screen would restore that.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_Rect display{};
        // The display index is negative when SDL cannot tell, and max turns that into display 0.
        // On a second display starting at x 1920, display.x is 1920, so the window covers the
        // display it is already on.
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

// SDL fills both dimensions and one is dropped. Where a point is two pixels wide, an 800-point
// window gives 1600 here and 800 from width(), so GL viewports take this value and mouse positions
// the other.
int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

}  // namespace platform
