/*
 * Answers the game's device queries from plain members and keeps its requests in memory. Setters
 * choose what the game is told, while vibrations, data changes and a wish to quit are stored for
 * the caller to read back.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace platform {

/// A platform without window, sound or network: it records what the game asked of the device.
class HeadlessPlatform : public engine::Platform {
  public:
    HeadlessPlatform(std::filesystem::path dataDir, std::filesystem::path streamingAssets, int width = 1080,
                     int height = 1920);

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void SetScreenSize(int width, int height);
    std::filesystem::path persistentDataPath() const override { return dataDir_; }
    std::filesystem::path streamingAssetsPath() const override { return streamingAssets_; }
    void SetStreamingAssetsPath(std::filesystem::path path) { streamingAssets_ = std::move(path); }
    bool OpenURL(const std::string& url) override;
    bool IsInternetReachable() const override { return reachable_; }
    void SetInternetReachable(bool reachable) { reachable_ = reachable; }
    // Each request is kept in call order, with zero and negative lengths stored as given.
    void Vibrate(int64_t milliseconds) override { vibrations_.push_back(milliseconds); }
    bool HasVibrator() const override { return true; }
    // Raises a flag and ends nothing itself; the caller's loop has to check quitRequested.
    void Quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    bool HasPurchaseService() const override { return purchases_; }
    void PersistentDataChanged() override { ++persistentDataChanges_; }
    void SetPurchaseService(bool present) { purchases_ = present; }

    // This is the live list, so copy it to compare before and after.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<int64_t>& vibrations() const { return vibrations_; }
    // Reading does not reset the count; compare two readings to see whether a step reported
    // changes.
    int persistentDataChanges() const { return persistentDataChanges_; }

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path streamingAssets_;
    int width_;
    int height_;
    // Network and purchases start absent, so a caller that needs them must switch them on first.
    bool reachable_ = false;
    bool quitRequested_ = false;
    bool purchases_ = false;
    int persistentDataChanges_ = 0;
    std::vector<std::string> openedUrls_;
    std::vector<int64_t> vibrations_;
};

}  // namespace platform
