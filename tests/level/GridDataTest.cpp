/*
 * Checks how a level's grid records are read from JSON, written back, copied and laid out as
 * cells. Most tests parse a short text into one record and compare its fields, covering defaults,
 * wrong kinds of value and keys that are unknown. The last test reads one document both through
 * LevelReader and through Serialization, and requires the two paths to give the same records.
 */
#include <gtest/gtest.h>

#include "level/GridData.h"
#include "level/LevelReader.h"
#include "level/Serialization.h"

namespace {

// Converts a single record and lets any exception through, which the test for wrong kinds relies
// on.
GridData ParseGrid(const char* text) {
    return engine::Json::parse(text).get<GridData>();
}

TEST(GridDataTest, AbsentKeysKeepTheDefaults) {
    // Only the id, the size and the cells are given, so each value checked after them is a
    // default.
    GridData grid = ParseGrid(R"({"levelId":"3","width":2,"height":1,"gridIndex":[1,2]})");
    EXPECT_EQ(grid.levelId, "3");
    EXPECT_EQ(grid.width, 2);
    EXPECT_EQ(grid.height, 1);
    EXPECT_EQ(grid.animType, AnimType::Idle);
    EXPECT_EQ(grid.moveDelay, 0);
    EXPECT_FALSE(grid.isAlone);
    EXPECT_TRUE(grid.moveDuration.empty());
    EXPECT_TRUE(grid.movePath.empty());
    EXPECT_EQ(grid.moveEase, 7) << "in-out-quad";
    EXPECT_EQ(grid.rotateDuration, 0);
    EXPECT_EQ(grid.rotateDelay, 0);
    EXPECT_EQ(grid.angle, 0);
    EXPECT_EQ(grid.rotateEase, 1) << "linear";
    EXPECT_EQ(grid.rotateLoopType, 2) << "incremental";
    EXPECT_EQ(grid.girdPos, engine::Vec3(0, 0, 0));
    EXPECT_FALSE(grid.isFixed);

    // Without any parsing the id is "001", so the "3" above did come from the text.
    EXPECT_EQ(GridData().levelId, "001") << "a record with no id at all";
}

TEST(GridDataTest, EveryKeyIsReadAndWrittenAndUnknownKeysAreIgnored) {
    // Every value differs from its default, so a key that is skipped on reading can't pass
    // unnoticed. The second path point leaves out x and z on purpose.
    const char* text = R"({"levelId":"12","width":3,"height":2,"animType":1,"moveDelay":0.5,
        "isAlone":true,"moveDuration":[1.5,2],"movePath":[{"x":3,"y":0,"z":0},{"y":-3}],"moveEase":27,
        "rotateDuration":4,"rotateDelay":1,"angle":90,"rotateEase":4,"rotateLoopType":1,
        "girdPos":{"x":1,"y":-2.5,"z":0},"gridIndex":[1,0,2,1,1,1],"isFixed":true,
        "gridPos":{"x":9},"comment":"ignored"})";
    GridData grid = ParseGrid(text);
    EXPECT_EQ(grid.animType, AnimType::Anim);
    EXPECT_TRUE(grid.isAlone);
    EXPECT_EQ(grid.moveDuration, (std::vector<float>{1.5f, 2.0f}));
    ASSERT_EQ(grid.movePath.size(), 2u);
    EXPECT_EQ(grid.movePath[0], engine::Vec3(3, 0, 0));
    EXPECT_EQ(grid.movePath[1], engine::Vec3(0, -3, 0)) << "an absent axis is 0";
    EXPECT_EQ(grid.moveEase, 27);
    EXPECT_EQ(grid.rotateDuration, 4);
    EXPECT_EQ(grid.rotateDelay, 1);
    EXPECT_EQ(grid.angle, 90);
    EXPECT_EQ(grid.rotateEase, 4);
    EXPECT_EQ(grid.rotateLoopType, 1);
    EXPECT_EQ(grid.girdPos, engine::Vec3(1, -2.5f, 0)) << "the misspelt \"gridPos\" is not the position";
    EXPECT_EQ(grid.gridIndex, (std::vector<int>{1, 0, 2, 1, 1, 1}));
    EXPECT_TRUE(grid.isFixed);

    engine::Json written = grid;
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) {
        keys.push_back(it.key());
    }
    // Compared as a sequence, so a missing key, an extra one and a changed order all fail.
    EXPECT_EQ(keys, std::vector<std::string>(GridData::Keys().begin(), GridData::Keys().end()))
        << "written in declared order, unknown keys dropped";
    // Writing fills in the axes that the text left out, so the point comes back with all three.
    EXPECT_EQ(written["movePath"][1], engine::Json::parse(R"({"x":0.0,"y":-3.0,"z":0.0})"));
    EXPECT_EQ(written.get<GridData>().gridIndex, grid.gridIndex);
    EXPECT_EQ(written.get<GridData>().movePath, grid.movePath);
}

TEST(GridDataTest, AValueOfTheWrongKindNamesTheKey) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The fragments fix how a place is named: list elements by index and nested fields after a
    // dot, as in movePath[1].x. Near misses count as wrong too: 2.5 is not rounded to an integer
    // and 1 is not taken for true.
    const Case cases[] = {
        {R"({"width":"3"})", "\"width\": expected an integer"},
        {R"({"width":2.5})", "\"width\": expected an integer"},
        {R"({"levelId":3})", "\"levelId\": expected a string"},
        {R"({"isAlone":1})", "\"isAlone\": expected true or false"},
        {R"({"movePath":[{"x":1},{"x":"far"}]})", "\"movePath[1].x\": expected a number"},
        {R"({"gridIndex":[1,null]})", "\"gridIndex[1]\": expected an integer"},
        {R"({"girdPos":[1,2,3]})", "\"girdPos\": expected an object"},
        {R"([1])", "expected an object"},
    };
    for (const auto& c : cases) {
        try {
            ParseGrid(c.text);
            // Reached only if parsing didn't throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos)
                << c.text << " -> " << e.what();
        }
    }
}

TEST(GridDataTest, CellsRunColumnByColumnFromTheLowestRowAroundTheMiddle) {
    // The middle is found by integer division: width 2 gives 2 / 2 = 1, so the columns stand at 0
    // - 1 = -1 and 1 - 1 = 0.
    GridData grid = ParseGrid(R"({"width":2,"height":1,"gridIndex":[1,2]})");
    EXPECT_EQ(grid.CellAt(0, 0), 1);
    EXPECT_EQ(grid.CellPosition(0, 0), engine::Vec2(-1, 0));
    EXPECT_EQ(grid.CellAt(1, 0), 2);
    EXPECT_EQ(grid.CellPosition(1, 0), engine::Vec2(0, 0));

    // With height 2, cell (2, 1) is index 2 * 2 + 1 = 5, which holds 2. Column 3 would start at
    // index 6, past the end of the list, and reads as 0.
    GridData tall = ParseGrid(R"({"width":3,"height":2,"gridIndex":[0,1,2,0,1,2]})");
    EXPECT_EQ(tall.CellAt(0, 1), 1) << "index c * height + r";
    EXPECT_EQ(tall.CellAt(1, 0), 2);
    EXPECT_EQ(tall.CellAt(2, 1), 2);
    EXPECT_EQ(tall.CellAt(3, 0), 0) << "outside the grid";

    struct Span {
        int size;
        int low;
        int high;
    };
    // An odd size is centred, 5 running from -2 to 2. An even one has its extra cell on the low
    // side, 4 running from -2 to 1.
    for (Span s : {Span{5, -2, 2}, Span{4, -2, 1}, Span{1, 0, 0}}) {
        GridData g;
        g.width = s.size;
        g.height = s.size;
        EXPECT_EQ(g.CellPosition(0, 0), engine::Vec2(s.low, s.low)) << s.size;
        EXPECT_EQ(g.CellPosition(s.size - 1, s.size - 1), engine::Vec2(s.high, s.high)) << s.size;
    }

    // The count follows the width and height, not the length of gridIndex, which still has two
    // entries here.
    GridData empty = ParseGrid(R"({"width":0,"height":4,"gridIndex":[1,1]})");
    EXPECT_EQ(empty.CellCount(), 0);
}

TEST(GridDataTest, ACopySharesNoListWithItsSource) {
    GridData source = ParseGrid(
        R"({"levelId":"9","width":2,"height":1,"moveDuration":[1],"movePath":[{"x":1}],"gridIndex":[1,1],
            "angle":45})");
    GridData copy(source);
    EXPECT_EQ(copy.levelId, "9");
    EXPECT_EQ(copy.angle, 45);
    // Each list is changed in a different way, by growing, through an element's field and by
    // assignment, so sharing any of them would show in the source.
    copy.moveDuration.push_back(2);
    copy.movePath[0].x = 7;
    copy.gridIndex[1] = 2;
    copy.levelId = "10";
    EXPECT_EQ(source.moveDuration, std::vector<float>{1});
    EXPECT_EQ(source.movePath[0].x, 1);
    EXPECT_EQ(source.gridIndex, (std::vector<int>{1, 1}));
    EXPECT_EQ(source.levelId, "9");
}

}  // namespace

namespace {

TEST(GridDataTest, ReadingTheTextAndReadingADocumentAgree) {
    // Full of decoys: "about" and "after" hold grid-like data outside the real list, and "notes"
    // has a girdPos of its own that must not replace the record's. Both records use the id "2",
    // and both have to be kept.
    const std::string text = R"({"about":{"GridData":[{"width":9}]},"GridData":[
        {"levelId":"2","notes":{"x":[1,{"y":2}],"girdPos":{"x":5}},"width":2,"height":1,"gridIndex":[1,2],
         "movePath":[{"x":1,"w":[9],"y":-1},{"z":2}],"moveDuration":[0.5,1],"girdPos":{"y":3,"x":-1}},
        {"levelId":"2","width":1,"height":1,"gridIndex":[1],"tags":[[1],[2,[3]]]}],"after":[{"width":7}]})";
    LevelReadResult read = LevelReader::Read(text);
    ASSERT_TRUE(read.Loaded());
    EXPECT_TRUE(read.issues.empty());
    Serialization<GridData> document;
    std::string error;
    ASSERT_TRUE(Serialization<GridData>::FromText(text, document, error)) << error;
    ASSERT_EQ(read.grids.size(), 2u);
    ASSERT_EQ(document.ToList().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Comparing the written form covers every key at once, including defaults that the text
        // never mentions.
        EXPECT_EQ(engine::Json(read.grids[i]), engine::Json(document.ToList()[i])) << i;
    }
    const GridData& first = read.grids[0];
    EXPECT_EQ(first.width, 2) << "nested unknown values are skipped whole";
    // The text gives y before x, so axes are matched by name and not by order.
    EXPECT_EQ(first.girdPos, engine::Vec3(-1, 3, 0));
    ASSERT_EQ(first.movePath.size(), 2u);
    EXPECT_EQ(first.movePath[0], engine::Vec3(1, -1, 0));
    EXPECT_EQ(first.movePath[1], engine::Vec3(0, 0, 2));
}

}  // namespace
