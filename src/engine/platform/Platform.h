#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/SafeAreaInsets.h"

namespace engine {

/// What the game needs of the device: screen and its safe area, folders, URL opener, reachability,
/// vibrator, quit.
/// The desktop and headless platforms implement it; game code reaches the device only here.
class Platform {
  public:
    virtual ~Platform() = default;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    /// The private data folder (saves, encrypted storage files).
    virtual std::filesystem::path persistentDataPath() const = 0;
    /// Told after a file in the data folder is written, replaced or removed, so that a platform that
    /// keeps a copy of the folder elsewhere (a browser's IndexedDB) can bring it up to date.
    virtual void PersistentDataChanged() {}
    /// The shipped data folder ("resources/StreamingAssets").
    virtual std::filesystem::path streamingAssetsPath() const = 0;
    /// Opens an http(s) address in the system browser; false when refused.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool IsInternetReachable() const = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual bool HasVibrator() const = 0;
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
    /// Whether store purchases exist here to be restored (none on the desktop or in a browser).
    virtual bool HasPurchaseService() const { return false; }
    /// The screen's unsafe edges; none unless the device (or a test) says so.
    SafeAreaInsets safeAreaInsets() const { return safeArea_; }
    void SetSafeAreaInsets(SafeAreaInsets insets) { safeArea_ = insets; }

    static Platform& Current();
    static void SetCurrent(Platform* platform);
    static bool HasCurrent();

  private:
    SafeAreaInsets safeArea_;
};

/// True for http:// and https:// addresses: the only kind the URL opener passes on.
bool IsWebAddress(const std::string& url);

}  // namespace engine
