// F11 on an X server without a window manager: the picture always has the window's real size.
#ifdef GRIDEATER_HAS_DESKTOP

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/SdlWindow.h"

// Last: the X headers define macros (None, Status, ...) that other headers use as names.
#include <SDL.h>
#include <SDL_syswm.h>

namespace {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

/// The window's size as the X server has it, whatever SDL believes.
Size ServerSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (x11 == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    auto get = reinterpret_cast<GetAttributes>(dlsym(x11, "XGetWindowAttributes"));
    XWindowAttributes attributes{};
    Size size;
    if (get != nullptr && get(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
        size = {attributes.width, attributes.height};
    }
    dlclose(x11);
    return size;
}

/// Lets the server and SDL settle after a change.
void Settle() {
    for (int i = 0; i < 30; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
}

TEST(FullscreenToggleTest, TheDrawableSizeIsTheWindowsOwnThroughTwoToggles) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        GTEST_SKIP() << "needs an X server (CTest runs this under a virtual one)";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    platform::SdlWindow window;
    ASSERT_TRUE(window.Open("fullscreen", 540, 960, false));
    Settle();
    for (const char* step : {"windowed", "full screen", "windowed again"}) {
        SCOPED_TRACE(step);
        Size drawn{window.drawableWidth(), window.drawableHeight()};
        EXPECT_EQ(drawn, ServerSize(window.handle())) << "drawn at " << drawn.width << "x" << drawn.height;
        if (std::string(step) == "windowed again") {
            EXPECT_EQ(drawn, (Size{540, 960}));
        }
        window.ToggleFullscreen();
        Settle();
    }
}

}  // namespace

#endif
