/*
 * Checks the JSON wrapper that stores a list of any element type under the one key "GridData".
 * Lists are written to text, read back and compared, and faulty texts must yield a message and a
 * false result.
 */
#include <gtest/gtest.h>

#include "level/GridData.h"
#include "level/Serialization.h"

namespace {

TEST(SerializationTest, AnEmptyListIsWrittenAsAnEmptyGridDataArray) {
    EXPECT_EQ(Serialization<GridData>(std::vector<GridData>{}).ToText(), R"({"GridData":[]})");
    EXPECT_EQ(Serialization<int>().ToText(), R"({"GridData":[]})");
}

TEST(SerializationTest, TheKeyIsGridDataWhateverTheElementType) {
    Serialization<std::string> names({"a", "关卡"});
    EXPECT_EQ(names.ToText(), R"({"GridData":["a","关卡"]})");

    Serialization<int> numbers;
    std::string error;
    ASSERT_TRUE(Serialization<int>::FromText(R"({"GridData":[3,1,2]})", numbers, error)) << error;
    EXPECT_EQ(numbers.ToList(), (std::vector<int>{3, 1, 2}));

    GridData grid;
    grid.levelId = "4";
    grid.gridIndex = {1};
    Serialization<GridData> level({grid});
    Serialization<GridData> back;
    ASSERT_TRUE(Serialization<GridData>::FromText(level.ToText(), back, error)) << error;
    ASSERT_EQ(back.ToList().size(), 1u);
    EXPECT_EQ(back.ToList()[0].levelId, "4");
    EXPECT_EQ(back.ToList()[0].gridIndex, std::vector<int>{1});
}

// ToList gives a reference, not a copy, so a change made through it shows in the record itself.
TEST(SerializationTest, ToListIsTheListTheRecordHolds) {
    Serialization<int> numbers({1, 2});
    numbers.ToList().push_back(3);
    EXPECT_EQ(numbers.GridData, (std::vector<int>{1, 2, 3}));
}

TEST(SerializationTest, FaultsAreReportedAndLeaveTheTargetAlone) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The faults go from the outside in: syntax, missing key, wrong root, wrong list type, then a
    // field of the second element, whose index the message must carry.
    const Case cases[] = {
        {"{\"GridData\":\n  [1,", "line 2"},
        {R"({"Grids":[]})", "lacks the key \"GridData\""},
        {R"([1,2])", "expected an object"},
        {R"({"GridData":{"levelId":"1"}})", "\"GridData\" is not an array"},
        {R"({"GridData":[{"width":1},{"width":"x"}]})", "GridData[1]: \"width\""},
    };
    for (const auto& c : cases) {
        // The target starts with one grid, so a failed read that emptied it before finding the
        // fault would show.
        Serialization<GridData> out({GridData()});
        std::string error;
        EXPECT_FALSE(Serialization<GridData>::FromText(c.text, out, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(out.ToList().size(), 1u) << c.text;
    }
}

}  // namespace
