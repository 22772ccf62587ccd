#pragma once

#include <string>

struct SDL_Window;

namespace platform {

/// The game's window with its OpenGL 3.3 core context: resizable, high-DPI aware, vsync when the
/// driver offers it. Sizes in window points (events, mouse) and in drawable pixels (GL) differ on
/// high-DPI screens.
class SdlWindow {
  public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    /// False with the reason logged when no window or no GL 3.3 context can be had.
    bool Open(const std::string& title, int width, int height, bool vsync);

    void ToggleFullscreen();
    void SwapBuffers();
    int drawableWidth() const;
    int drawableHeight() const;
    int width() const;
    int height() const;
    bool hasVsync() const { return vsync_; }
    SDL_Window* handle() const { return window_; }

  private:
    /// False (logged only for the last attempt, without multisampling) when either cannot be had.
    bool CreateWindowAndContext(const std::string& title, int width, int height, int samples);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool fullscreen_ = false;
    /// Where the window stood before it went full screen.
    int windowedX_ = 0;
    int windowedY_ = 0;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace platform
