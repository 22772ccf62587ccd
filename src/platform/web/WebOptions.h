#pragma once

#include <filesystem>

#include "platform/desktop/DesktopOptions.h"

namespace platform {

struct WebOptions {
    std::filesystem::path fontFile = kDefaultFontFile;
    /// The private data folder: mounted on IndexedDB by the page before the game starts.
    std::filesystem::path dataDir;
    std::filesystem::path streamingAssets;
};

}  // namespace platform
