#pragma once

#include <filesystem>

#include "platform/desktop/DesktopOptions.h"

namespace platform {

struct WebOptions {
    std::filesystem::path fontFile = kDefaultFontFile;
    /// The private data folder: mounted on IndexedDB by the page before the game starts.
    std::filesystem::path dataDir;
    std::filesystem::path streamingAssets;
    /// Scene steps a drawn frame: game time runs this many times as fast.
    int stepsPerFrame = 1;
};

}  // namespace platform
