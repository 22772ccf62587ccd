#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/desktop/SdlWindow.h"

namespace platform {

namespace {

EM_JS(int, OpenInNewTab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened == null ? 0 : 1;
});

EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });

EM_JS(int, BrowserCanVibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });

// Before the player's first touch the browser refuses (and reports it as an error), so do not ask.
EM_JS(void, BrowserVibrate, (int milliseconds), {
    var activation = navigator.userActivation;
    if (typeof navigator.vibrate == "function" && (!activation || activation.hasBeenActive)) {
        navigator.vibrate(milliseconds);
    }
});

}  // namespace

WebPlatform::WebPlatform(const SdlWindow& window, std::filesystem::path dataDir,
                         std::filesystem::path streamingAssets)
    : window_(window), dataDir_(std::move(dataDir)), streamingAssets_(std::move(streamingAssets)) {}

int WebPlatform::screenWidth() const {
    return width_ > 0 ? width_ : window_.drawableWidth();
}

int WebPlatform::screenHeight() const {
    return height_ > 0 ? height_ : window_.drawableHeight();
}

void WebPlatform::RefreshScreenSize() {
    width_ = window_.drawableWidth();
    height_ = window_.drawableHeight();
}

bool WebPlatform::OpenURL(const std::string& url) {
    // Nothing but a web address leaves the page: a javascript: or data: address would run in it.
    if (!engine::IsWebAddress(url)) {
        engine::Log::Warning("refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (OpenInNewTab(url.c_str()) == 0) {
        engine::Log::Warning("the browser did not open \"" + url + "\" (a blocked pop-up?)");
        return false;
    }
    return true;
}

bool WebPlatform::IsInternetReachable() const {
    return BrowserOnline() != 0;
}

bool WebPlatform::HasVibrator() const {
    if (canVibrate_ < 0) {
        canVibrate_ = BrowserCanVibrate();
    }
    return canVibrate_ != 0;
}

void WebPlatform::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    // A buzz that would end within the one running adds nothing: pickups in quick succession
    // would otherwise each ask the browser, a costly call.
    double now = emscripten_get_now();
    auto length = std::min<int64_t>(milliseconds, 10000);
    if (now + static_cast<double>(length) <= buzzingUntil_) {
        return;
    }
    buzzingUntil_ = now + static_cast<double>(length);
    BrowserVibrate(static_cast<int>(length));
}

}  // namespace platform
