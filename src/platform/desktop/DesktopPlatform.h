#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "platform/desktop/HapticVibrator.h"

namespace platform {

class SdlWindow;

/// The device as seen from a desktop: the window's drawable size as the screen, the system
/// browser for http(s) addresses, reachability from the network interfaces, haptics if any.
class DesktopPlatform : public engine::Platform {
  public:
    /// Without a window (tests) the screen keeps the fallback size.
    DesktopPlatform(const SdlWindow* window, std::filesystem::path dataDir,
                    std::filesystem::path streamingAssets, int fallbackWidth = 540, int fallbackHeight = 960);

    int screenWidth() const override;
    int screenHeight() const override;
    std::filesystem::path persistentDataPath() const override { return dataDir_; }
    std::filesystem::path streamingAssetsPath() const override { return streamingAssets_; }
    bool OpenURL(const std::string& url) override;
    bool IsInternetReachable() const override;
    void Vibrate(int64_t milliseconds) override { vibrator_.Vibrate(milliseconds); }
    bool HasVibrator() const override { return vibrator_.available(); }
    void Quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

  private:
    const SdlWindow* window_;
    std::filesystem::path dataDir_;
    std::filesystem::path streamingAssets_;
    int fallbackWidth_;
    int fallbackHeight_;
    HapticVibrator vibrator_;
    bool quitRequested_ = false;
};

}  // namespace platform
