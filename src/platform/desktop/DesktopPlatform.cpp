/*
 * Answers the engine's questions about its device from SDL and the network interfaces. The window
 * is borrowed, so it has to outlive this object; with a null window the two fallback sizes are
 * reported instead. Sizes are read from the window on each call, so a resize shows without any
 * notification.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/desktop/NetworkReachability.h"
#include "platform/desktop/SdlWindow.h"

namespace platform {

DesktopPlatform::DesktopPlatform(const SdlWindow* window, std::filesystem::path dataDir,
                                 std::filesystem::path streamingAssets, int fallbackWidth, int fallbackHeight)
    : window_(window),
      dataDir_(std::move(dataDir)),
      streamingAssets_(std::move(streamingAssets)),
      fallbackWidth_(fallbackWidth),
      fallbackHeight_(fallbackHeight) {}

int DesktopPlatform::screenWidth() const {
    return window_ != nullptr ? window_->drawableWidth() : fallbackWidth_;
}

int DesktopPlatform::screenHeight() const {
    return window_ != nullptr ? window_->drawableHeight() : fallbackHeight_;
}

bool DesktopPlatform::OpenURL(const std::string& url) {
    // Only web addresses reach the system opener: a file: or custom-scheme address from a
    // configuration file must never start a local program.
    if (!engine::IsWebAddress(url)) {
        engine::Log::Warning("refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // SDL returns 0 once the request has been handed over, which does not prove that a page
    // appeared.
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Warning("cannot open \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

bool DesktopPlatform::IsInternetReachable() const {
    return HasActiveNetworkInterface();
}

}  // namespace platform
