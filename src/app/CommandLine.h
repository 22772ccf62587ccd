#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SafeAreaInsets.h"

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<int> frames;
    std::string scene;
    bool autoplay = false;
    std::optional<int> levels;
    std::string dataDir;
    std::string resourcesDir;
    int windowWidth = 540;
    int windowHeight = 960;
    /// Screen edges the UI keeps clear of, as a phone's notch and home indicator need (testing aid).
    engine::SafeAreaInsets safeArea;
    std::optional<uint64_t> seed;
    /// Scene steps a drawn frame, each of the frame's own length (tests and demos of long runs).
    int speed = 1;
    std::string screenshot;
    /// With a screenshot: also every this many frames, numbered beside it (0: only the last).
    int screenshotEvery = 0;
    bool stats = false;
    /// Headless: print what the game shows once the frames have run (screen, level, coins).
    bool printState = false;
    bool verbose = false;
};

/// Reads the command line; false with a message naming the bad flag or value.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);
std::string UsageText();

}  // namespace app
