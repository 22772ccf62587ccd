/*
 * Turns the program's arguments into an Options value, and holds the help text that describes
 * them. ParseCommandLine walks the arguments once from left to right, matching whole strings, so
 * "--seed 5" is understood while "--seed=5" is an unknown option. Numeric values go through the
 * small parsers in the unnamed namespace, and text values are stored as given. The first bad
 * argument ends the walk with a message in error; Options may by then be partly filled, so a
 * caller should use it only after a true result.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
// The limit is also spelled out as 16 in the usage text and in the --speed error message, so the
// three must change together.
constexpr int kMostSpeed = 16;

// Succeeds only if the number uses up the whole text: "12" passes, while "12x", " 12", "+12" and
// an empty text fail, as does a value too large for T. On "12x" out has already become 12, so its
// content means nothing after a false result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a number.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0;
}

/// "T,R,B,L": four whole numbers of pixels, none negative.
bool ParseSafeArea(const std::string& text, engine::SafeAreaInsets& out) {
    // Filled locally so that out keeps its old value when a later side turns out to be bad.
    engine::SafeAreaInsets insets;
    int* sides[] = {&insets.top, &insets.right, &insets.bottom, &insets.left};
    size_t start = 0;
    for (size_t i = 0; i < 4; ++i) {
        // The last side runs to the end of the text, which makes a fifth number fail: in
        // "1,2,3,4,5" it reads "4,5". With too few numbers the comma search finds nothing and the
        // text is rejected.
        size_t end = i < 3 ? text.find(',', start) : text.size();
        if (end == std::string::npos || !ParseNumber(text.substr(start, end - start), *sides[i]) ||
            *sides[i] < 0) {
            return false;
        }
        start = end + 1;
    }
    out = insets;
    return true;
}
}  // namespace

std::string UsageText() {
    // The defaults quoted here are plain text, so they need changing by hand along with the values
    // in Options and the code that uses them.
    return "usage: grideater [--headless] [--frames N] [--scene PATH] [--autoplay [--levels N]]\n"
           "                 [--data-dir DIR] [--resources DIR] [--window WxH] [--safe-area T,R,B,L]\n"
           "                 [--seed N] [--speed N] [--screenshot FILE [--screenshot-every K]] [--stats]\n"
           "                 [--print-state] [--verbose] [--help]\n"
           "\n"
           "  --headless         no window and no sound device; frames run with a fixed time step\n"
           "  --frames N         run N frames, then quit (headless default: 600)\n"
           "  --scene PATH       scene resource to load (default: Scenes/Game)\n"
           "  --autoplay         let the player bot play; --levels N stops it after N levels\n"
           "  --data-dir DIR     private data folder (default: $XDG_DATA_HOME/grideater)\n"
           "  --resources DIR    resource folder (default: the shipped resources)\n"
           "  --window WxH       window size in pixels (default: 540x960)\n"
           "  --safe-area T,R,B,L  pixels at the top, right, bottom and left edges kept clear of the UI,\n"
           "                     as a notch or home indicator would (default: 0,0,0,0)\n"
           "  --seed N           seed of the random numbers\n"
           "  --speed N          in a window or the browser, game time runs N (1 to 16) times as fast\n"
           "  --screenshot FILE  write the last frame as a PNG and quit (desktop)\n"
           "  --screenshot-every K  also write every K-th frame as FILE-0001.png, ... (desktop)\n"
           "  --stats            print draw calls and frame times (desktop)\n"
           "  --print-state      print the screen on top, the level and the coins at the end (headless)\n"
           "  --verbose          print info lines of the log too\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even another flag, and moves i past it
        // so the loop does not read it as an option. The reference a was bound earlier and still
        // names the flag for later messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument further along still makes the call
            // fail.
            options.help = true;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--autoplay") {
            options.autoplay = true;
        } else if (a == "--stats") {
            options.stats = true;
        } else if (a == "--print-state") {
            options.printState = true;
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--screenshot-every") {
            if (!value(v)) {
                return false;
            }
            // Zero is refused because it is the value that means no series, and the count later
            // serves as a divisor.
            if (!ParseNumber(v, options.screenshotEvery) || options.screenshotEvery <= 0) {
                error = "--screenshot-every: \"" + v + "\" is not a positive number of frames";
                return false;
            }
        } else if (a == "--frames" || a == "--levels") {
            // Zero is accepted for both flags, and being stored in an optional it stays distinct
            // from a flag that was not given.
            int n = 0;
            if (!value(v)) {
                return false;
            }
            if (!ParseNumber(v, n) || n < 0) {
                error = a + ": \"" + v + "\" is not a number of " + (a == "--frames" ? "frames" : "levels");
                return false;
            }
            (a == "--frames" ? options.frames : options.levels) = n;
        } else if (a == "--seed") {
            // Being unsigned, it makes "-1" fail to parse.
            uint64_t n = 0;
            if (!value(v)) {
                return false;
            }
            if (!ParseNumber(v, n)) {
                error = "--seed: \"" + v + "\" is not a whole number";
                return false;
            }
            options.seed = n;
        } else if (a == "--speed") {
            if (!value(v)) {
                return false;
            }
            int speed = 0;
            if (!ParseNumber(v, speed) || speed < 1 || speed > kMostSpeed) {
                error = "--speed: \"" + v + "\" is not a whole number from 1 to 16";
                return false;
            }
            options.speed = speed;
        } else if (a == "--window") {
            if (!value(v)) {
                return false;
            }
            if (!ParseWindowSize(v, options.windowWidth, options.windowHeight)) {
                error = "--window: \"" + v + "\" is not a size like 540x960";
                return false;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) {
                return false;
            }
            if (!ParseSafeArea(v, options.safeArea)) {
                error = "--safe-area: \"" + v +
                        "\" is not four pixel counts like 132,0,102,0 (top,right,bottom,left)";
                return false;
            }
        } else if (a == "--scene") {
            // Text options are written straight into Options without a check, and a repeated flag
            // replaces the earlier value.
            if (!value(options.scene)) {
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(options.dataDir)) {
                return false;
            }
        } else if (a == "--resources") {
            if (!value(options.resourcesDir)) {
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(options.screenshot)) {
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace app
