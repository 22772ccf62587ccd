/*
 * Turns a record into one line of key=value fields, leaving out the closest distance and the note
 * when there is none.
 */
#include "app/bot/LevelRecord.h"

#include <cstdio>

namespace app {

std::string LevelRecord::ToLine() const {
    char seconds_text[32];
    std::snprintf(seconds_text, sizeof seconds_text, "%.1f", seconds);
    // The give-up result is written with a hyphen to keep a space out of the value.
    std::string line = "level=" + std::to_string(displayed) + " id=" + (levelId.empty() ? "?" : levelId) +
                       " result=" + (result == "gave up" ? "gave-up" : result) +
                       " tries=" + std::to_string(tries) + " seconds=" + seconds_text +
                       " coins=" + std::to_string(coins);
    // Zero is a real distance and is printed; only negative values mean none was measured.
    if (closestBad >= 0) {
        char closest_text[32];
        std::snprintf(closest_text, sizeof closest_text, "%.2f", closestBad);
        line += std::string(" closest=") + closest_text;
    }
    if (!note.empty()) {
        line += " note=\"" + note + "\"";
    }
    return line;
}

}  // namespace app
