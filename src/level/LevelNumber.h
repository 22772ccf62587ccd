#pragma once

#include <optional>
#include <string_view>

/// Level ids as numbers, with one parse rule for the stored level, the level files and every screen,
/// and one formula for the number the player sees.
struct LevelNumber {
    /// The level an id names: the decimal text of a positive int with no sign, blank or leading zero
    /// ("1", "12"). Nothing for any other text ("0", "-5", "007", "12abc", "").
    static std::optional<int> Parse(std::string_view levelId);
    /// level + levelCount × times, the count the player sees (wraps included). It stops at the
    /// largest int instead of wrapping, and a negative count counts as none.
    static int Displayed(int level, int levelCount, int times);
    /// Displayed for a stored id; one that names no level counts as level 1.
    static int Displayed(std::string_view levelId, int levelCount, int times);
};
