/*
 * Checks how level files are read from a folder and how a level is looked up by id. The folder
 * tests write small JSON files under a temporary resource root, load them through LevelManager or
 * LevelCatalogue, and compare both the resulting levels and the captured log messages. Their
 * common thread is that a fault costs only the file, grid or path it sits in, and is reported with
 * the file's name. The last test loads the game's own resources and expects a silent log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "level/LevelCatalogue.h"
#include "level/LevelManager.h"
#include "support/Harness.h"

namespace {

using Level = LevelManager::Level;

// Builds a level whose grids carry nothing but an id, which is all the lookup needs. An empty list
// gives a level without grids.
Level LevelWithIds(std::vector<std::string> ids) {
    Level level;
    for (auto& id : ids) {
        GridData grid;
        grid.levelId = id;
        level.push_back(grid);
    }
    return level;
}

TEST(LevelManagerTest, FindsByLastGridThenFirstGridFirstMatchFirst) {
    std::vector<Level> levels = {
        LevelWithIds({"001"}),          // written with leading zeros: never found
        LevelWithIds({"4", "7", "5"}),  // first says 4, last says 5, the middle is never looked at
        {},                             // a level without grids cannot be compared
        LevelWithIds({"5"}),            // same id as the one before: never reached by "5"
        LevelWithIds({"8", "4"}),       // found by "8"; "4" already belongs to the second level
    };
    struct Case {
        const char* id;
        int index;  // -1: no level
    };
    // "4" shows the order of the search: the last level ends in "4", yet the second level wins
    // through its first grid. Both ends of one level are therefore tried before the next level is
    // looked at. The empty id matches nothing, not even the level without grids.
    const Case cases[] = {{"1", -1}, {"001", 0}, {"4", 1}, {"5", 1}, {"7", -1}, {"8", 4}, {"", -1}};
    for (const auto& c : cases) {
        const Level* found = LevelManager::FindLevel(levels, c.id);
        if (c.index < 0) {
            EXPECT_EQ(found, nullptr) << c.id;
        } else {
            // Comparing addresses shows which element was picked, even where two levels hold the
            // same id, and that the result points into the caller's vector.
            EXPECT_EQ(found, &levels[c.index]) << c.id;
        }
    }
}

// Gives each test an empty Level folder and captures the log for the test's lifetime. The resource
// root is static state, so TearDown points it back at the source resources before the temporary
// folder goes away.
class LevelFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(root_.path() / "Level");
        engine::Resources::SetRoot(root_.path());
    }
    void TearDown() override { engine::Resources::SetRoot(test::SourceDir() / "resources"); }

    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test loads it. Writing the same name again replaces the file.
        std::ofstream(root_.path() / "Level" / name) << text;
    }

    test::TempDir root_;
    engine::LogCapture log_;
};

// Text in extra goes inside the grid object after gridIndex, so it must begin with a comma. With
// id "2" and an extra of ,"angle":2 the grid ends in "gridIndex":[1],"angle":2}.
std::string OneGrid(const std::string& id, const std::string& extra = "") {
    return R"({"GridData":[{"levelId":")" + id + R"(","width":1,"height":1,"gridIndex":[1])" + extra + "}]}";
}

TEST_F(LevelFolderTest, ReadsEveryFileInNaturalOrderAndTheFirstOfTwoIdsWins) {
    // Written out of order on purpose: compared as plain text, Level10 would come before Level2,
    // while natural order gives 1, 2, 3, 10. Two files share the id "2" and differ only in angle,
    // which tells them apart later.
    Write("Level10.json", OneGrid("10"));
    Write("Level2.json", OneGrid("2", R"(,"angle":2)"));
    Write("Level1.json", OneGrid("1"));
    Write("Level3.json", OneGrid("2", R"(,"angle":3)"));
    Write("notes.md", "not a level");

    auto levels = LevelManager::Instance().GetAllData();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0][0].levelId, "1");
    EXPECT_EQ(levels[1][0].levelId, "2");
    EXPECT_EQ(levels[3][0].levelId, "10");
    const Level* two = LevelManager::FindLevel(levels, "2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ((*two)[0].angle, 2) << "Level2 is listed before Level3";
    EXPECT_FALSE(log_.HasErrors());

    Write("Level1.json", OneGrid("1", R"(,"angle":9)"));
    EXPECT_EQ(LevelManager::Instance().GetAllData()[0][0].angle, 9) << "a changed file is parsed again";
}

TEST_F(LevelFolderTest, AnUnusableFileIsLoggedByNameAndSkipped) {
    Write("Level1.json", OneGrid("1"));
    Write("Level2.json", "{\"GridData\":[\n  {\"levelId\": \"2\",,}]}");
    Write("Level3.json", R"({"Grids":[{"levelId":"3"}]})");
    Write("Level4.json", R"({"GridData":[]})");
    Write("Level5.json", R"({"GridData":[{"levelId":"5","width":"wide"}]})");
    Write("Level6.json", OneGrid("6"));

    auto levels = LevelManager::Instance().GetAllData();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0][0].levelId, "1");
    EXPECT_EQ(levels[1][0].levelId, "6");

    auto errors = log_.Messages(engine::LogLevel::Error);
    // One error per bad file, in the order the files are read, so each index below belongs to a
    // known file.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Level/Level2: not valid JSON (line 2, column"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Level/Level3: lacks the key \"GridData\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Level/Level4: \"GridData\" is empty"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("Level/Level5: GridData[0]: \"width\""), std::string::npos) << errors[3];
}

TEST_F(LevelFolderTest, OneLevelIsReadOnlyAsFarAsItsFileAndPicksAsTheCatalogueDoes) {
    Write("Level1.json", OneGrid("1"));
    Write("Level2.json", OneGrid("2", R"(,"angle":2)"));
    Write("Level3.json", "{\"GridData\": [,]}");
    Write("Level4.json", OneGrid("2", R"(,"angle":4)"));
    Write("Level5.json", OneGrid("5"));

    LevelCatalogue catalogue;
    const Level* two = catalogue.Find("2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ((*two)[0].angle, 2) << "the first file with the id wins";
    EXPECT_FALSE(log_.HasErrors()) << "the bad file past it is not read";

    // Reaching id "5" means reading past Level3, so its error is logged now, and only once.
    ASSERT_NE(catalogue.Find("5"), nullptr);
    auto errors = log_.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Level/Level3: not valid JSON"), std::string::npos) << errors[0];
    // Ids are compared as text, so a leading zero makes a different id.
    EXPECT_EQ(catalogue.Find("05"), nullptr);
    EXPECT_EQ(catalogue.FindFrom(3), catalogue.Find("5")) << "past a missing id, the next higher one";
    EXPECT_EQ(catalogue.FindFrom(1), &catalogue.All().front());
    // Five files less the unreadable one. The second file with id "2" still counts, though a
    // search by id does not reach it.
    EXPECT_EQ(catalogue.Count(), 4);
}

TEST_F(LevelFolderTest, AShortCellListLeavesTheMissingCellsEmpty) {
    Write("Level1.json", R"({"GridData":[{"levelId":"1","width":2,"height":2,"gridIndex":[1,2,1]}]})");
    auto levels = LevelManager::Instance().GetAllData();
    ASSERT_EQ(levels.size(), 1u);
    // Four cells but three codes: the list is padded with 0 to width times height, so the last
    // cell, (1, 1), can be read at index 3.
    EXPECT_EQ(levels[0][0].gridIndex, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(levels[0][0].CellAt(1, 1), 0);
    auto warnings = log_.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Level/Level1: GridData[0]: \"gridIndex\" holds 3 codes for 4 cells"),
              std::string::npos)
        << warnings[0];
    EXPECT_FALSE(log_.HasErrors());
}

TEST_F(LevelFolderTest, AGridFarLargerThanTheBoardIsBuiltWithoutCells) {
    // The product is 4,000,000,000,000 cells, more than a 32-bit int can hold. The grid must be
    // turned down before its cells are allocated, and the small grid after it must still load.
    Write("Level1.json", R"({"GridData":[{"levelId":"1","width":2000000,"height":2000000,"gridIndex":[1]},
        {"levelId":"1","width":1,"height":1,"gridIndex":[1]}]})");
    auto levels = LevelManager::Instance().GetAllData();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0][0].CellCount(), 0);
    EXPECT_TRUE(levels[0][0].gridIndex.empty());
    EXPECT_EQ(levels[0][1].CellCount(), 1);
    ASSERT_EQ(log_.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log_.Messages(engine::LogLevel::Error)[0].find("2000000 x 2000000 cells is far more"),
              std::string::npos);
}

TEST_F(LevelFolderTest, DurationsShorterThanThePathDropThatGridsPathOnly) {
    // The first grid has two path steps but one duration, so its path and durations are both
    // dropped while its rotation stays. The second has a duration for each step and keeps its
    // path.
    Write("Level1.json", R"({"GridData":[
        {"levelId":"1","width":1,"height":1,"gridIndex":[1],"animType":1,"angle":90,"rotateDuration":2,
         "movePath":[{"x":2},{"x":-2}],"moveDuration":[1]},
        {"levelId":"1","width":1,"height":1,"gridIndex":[1],"animType":1,
         "movePath":[{"y":2},{"y":-2}],"moveDuration":[1,1]}]})");
    auto levels = LevelManager::Instance().GetAllData();
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(levels[0].size(), 2u);
    EXPECT_TRUE(levels[0][0].movePath.empty());
    EXPECT_TRUE(levels[0][0].moveDuration.empty());
    EXPECT_EQ(levels[0][0].angle, 90) << "the grid still turns";
    EXPECT_EQ(levels[0][1].movePath.size(), 2u);
    auto errors = log_.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Level/Level1: GridData[0]: \"moveDuration\" has 1 entries for 2 path steps"),
              std::string::npos)
        << errors[0];
}

TEST_F(LevelFolderTest, ARepeatedGridDataKeyKeepsTheLastListAndIsReported) {
    Write("Level1.json", R"({"GridData":[{"levelId":"1","width":1,"height":1,"gridIndex":[2]}],
        "GridData":[{"levelId":"1","width":2,"height":1,"gridIndex":[1,1]}]})");
    auto levels = LevelManager::Instance().GetAllData();
    ASSERT_EQ(levels.size(), 1u);
    // The lists are not merged: one grid is left, and its two cells show that it came from the
    // second list.
    ASSERT_EQ(levels[0].size(), 1u);
    EXPECT_EQ(levels[0][0].gridIndex, (std::vector<int>{1, 1}));
    auto warnings = log_.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Level/Level1: the key \"GridData\" is given 2 times; only the last is read"),
              std::string::npos)
        << warnings[0];
}

TEST_F(LevelFolderTest, AnAnimationKindOutsideTheEnumerationIsAnErrorNamingTheField) {
    for (int kind : {-1, 2, 7}) {
        Write("Level1.json", OneGrid("1", R"(,"animType":)" + std::to_string(kind)));
        // A fresh capture for each pass, so the count of one error is not mixed with those of the
        // kinds tried before.
        engine::LogCapture log;
        auto levels = LevelManager::Instance().GetAllData();
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0][0].animType, AnimType::Anim) << kind;
        auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << kind;
        EXPECT_NE(errors[0].find("Level/Level1: GridData[0]: \"animType\" " + std::to_string(kind)),
                  std::string::npos)
            << errors[0];
    }
}

TEST_F(LevelFolderTest, GridsPastWhatALevelHoldsAreBuiltWithoutCells) {
    // Each grid alone is allowed; together they are more than a level holds.
    std::string grid = R"({"levelId":"1","width":250,"height":250})";
    Write("Level1.json",
          R"({"GridData":[)" + grid + "," + grid + R"(,{"levelId":"1","width":3,"height":1}]})");
    auto levels = LevelManager::Instance().GetAllData();
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(levels[0].size(), 3u);
    EXPECT_EQ(levels[0][0].CellCount(), 62500);
    EXPECT_EQ(levels[0][1].CellCount(), 0);
    EXPECT_TRUE(levels[0][1].gridIndex.empty());
    EXPECT_EQ(levels[0][2].CellCount(), 3) << "a grid that still fits is built";
    auto errors = log_.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Level/Level1: GridData[1]: 62500 cells bring the level to 125000"),
              std::string::npos)
        << errors[0];
}

TEST(ShippedLevelsTest, ThirtyLevelsWithIdsOneToThirtyLoadCleanly) {
    engine::LogCapture log;
    engine::Resources::SetRoot(test::SourceDir() / "resources");
    auto levels = LevelManager::Instance().GetAllData();
    ASSERT_EQ(levels.size(), 30u);
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string id = std::to_string(i + 1);
        // Getting back this very element shows that the id sits at its expected place and that no
        // earlier level answers to it.
        EXPECT_EQ(LevelManager::FindLevel(levels, id), &levels[i]) << id;
    }
    // Warnings count here as well as errors. The message after the check is evaluated only on
    // failure, when there is a first entry to read.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

}  // namespace
