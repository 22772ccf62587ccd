/*
 * Stores the paths and screen size it is given and notes the web addresses the game asks to open.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/core/Log.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(std::filesystem::path dataDir, std::filesystem::path streamingAssets,
                                   int width, int height)
    : dataDir_(std::move(dataDir)),
      streamingAssets_(std::move(streamingAssets)),
      width_(width),
      height_(height) {}

void HeadlessPlatform::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

bool HeadlessPlatform::OpenURL(const std::string& url) {
    // A refused address is logged and left out of openedUrls_, so that list holds accepted ones
    // only; nothing is launched for them.
    if (!engine::IsWebAddress(url)) {
        engine::Log::Warning("refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    openedUrls_.push_back(url);
    return true;
}

}  // namespace platform
