#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace platform {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct DesktopOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    /// Write this frame as a PNG, then quit (empty: no screenshot).
    std::filesystem::path screenshot;
    /// Frames to run before quitting; with a screenshot, the frame written (default 30).
    std::optional<int> frames;
    bool stats = false;
    /// Scene steps a drawn frame: game time runs this many times as fast.
    int stepsPerFrame = 1;
    std::filesystem::path fontFile = kDefaultFontFile;
    std::filesystem::path dataDir;
    std::filesystem::path streamingAssets;
    /// Called after each frame is drawn, before it is shown (tests read the pixels there).
    std::function<void(int width, int height)> onFrameDrawn;
};

}  // namespace platform
