#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "engine/platform/Platform.h"

namespace platform {

class SdlWindow;

/// The device as a browser page shows it: the canvas's drawable size as the screen, a new tab for
/// http(s) addresses, the browser's own online flag and navigator.vibrate where it exists. The
/// screen size is read from the canvas once a frame: the layout and the cameras ask for it many
/// times, and each reading crosses into the page's script.
class WebPlatform : public engine::Platform {
  public:
    WebPlatform(const SdlWindow& window, std::filesystem::path dataDir,
                std::filesystem::path streamingAssets);

    int screenWidth() const override;
    int screenHeight() const override;
    std::filesystem::path persistentDataPath() const override { return dataDir_; }
    std::filesystem::path streamingAssetsPath() const override { return streamingAssets_; }
    bool OpenURL(const std::string& url) override;
    bool IsInternetReachable() const override;
    void Vibrate(int64_t milliseconds) override;
    bool HasVibrator() const override;
    void Quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    void PersistentDataChanged() override { persistentDataChanged_ = true; }
    /// Whether the data folder changed since the last call.
    bool TakePersistentDataChange() { return std::exchange(persistentDataChanged_, false); }
    /// Reads the canvas's drawable size again; at the start of every frame.
    void RefreshScreenSize();

  private:
    const SdlWindow& window_;
    std::filesystem::path dataDir_;
    std::filesystem::path streamingAssets_;
    mutable int canVibrate_ = -1;  // unknown until first asked
    double buzzingUntil_ = 0;      // page time, ms
    int width_ = 0;
    int height_ = 0;
    bool quitRequested_ = false;
    bool persistentDataChanged_ = false;
};

}  // namespace platform
