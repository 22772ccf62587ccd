/*
 * Puts names into engine::NaturalNameQueue out of order, pops them until it is empty and compares
 * the result with the expected order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/NaturalNameQueue.h"

namespace {

std::vector<std::string> PopAll(std::vector<std::string> names) {
    engine::NaturalNameQueue queue(std::move(names));
    std::vector<std::string> out;
    while (!queue.empty()) {
        out.push_back(queue.Pop());
    }
    return out;
}

TEST(NaturalNameQueueTest, HandsNamesOutByNumberValueThenLeadingZerosThenWholeName) {
    // Level1.txt comes before Level01.json because leading zeros are compared before the rest of
    // the name. Level10.json precedes Level10a.json because "." sorts before "a", and level0.json
    // is last because lower case sorts after upper case.
    const std::vector<std::string> ordered = {"Level1.json", "Level1.txt",   "Level01.json",  "Level2.json",
                                              "Level9.json", "Level10.json", "Level10a.json", "Level11.json",
                                              "Levels.json", "level0.json"};
    std::vector<std::string> scrambled = ordered;
    std::reverse(scrambled.begin(), scrambled.end());
    std::rotate(scrambled.begin(), scrambled.begin() + 3, scrambled.end());
    EXPECT_EQ(PopAll(scrambled), ordered);
}

TEST(NaturalNameQueueTest, AFolderTooLargeForAQuickSortStillComesOutInOrder) {
    // Past sixteen names the library sorts differently; the first is picked apart from the rest.
    std::vector<std::string> ordered;
    for (int i = 1; i <= 40; ++i) {
        ordered.push_back("Level" + std::to_string(i) + ".json");
    }
    // After the reversal, shift 0 leaves Level1 last, 17 puts it at index 22 and 39 puts it first,
    // so the smallest name is picked from either end and from between.
    for (size_t shift : {size_t{0}, size_t{17}, size_t{39}}) {
        std::vector<std::string> scrambled = ordered;
        std::reverse(scrambled.begin(), scrambled.end());
        std::rotate(scrambled.begin(), scrambled.begin() + static_cast<std::ptrdiff_t>(shift),
                    scrambled.end());
        EXPECT_EQ(PopAll(scrambled), ordered) << shift;
    }
}

}  // namespace
