/*
 * Plays the board inside a complete game world and reads back what it built: scene objects, the
 * game manager's lists and the stored settings. Each test starts from a new world and drives it
 * with notifications or direct calls on the manager. Level progress lives in two settings, "Level"
 * (the id being played) and "Times" (how often the list has wrapped), so the level tests write or
 * read them around InitGame and LoadLevel. InitGame comes first where the shipped level list is
 * needed, while PlayLevel puts hand-made grids on the board instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Block.h"
#include "gameplay/Check.h"
#include "services/ThemeManager.h"
#include "support/GameWorld.h"

using namespace zentik::framework;

namespace {

class BoardTest : public ::testing::Test {
  protected:
    test::GameWorld world;
    // Refers into world, so it must stay declared after it: members are initialised in the order
    // they are declared.
    GameManager& game = world.game();
};

TEST_F(BoardTest, GroundHas840NamedTilesSplitByCheckerboardAndIsBuiltOnce) {
    game.CreatGround();
    auto* ground = game.objGround.get();
    ASSERT_NE(ground, nullptr);
    // Columns -10 to 10 and rows -20 to 19 give 21 * 40 = 840 tiles, and the checkerboard splits
    // them into 420 and 420.
    EXPECT_EQ(ground->childCount(), 840);
    EXPECT_EQ(game.matBlock01.size(), 420u);
    EXPECT_EQ(game.matBlock02.size(), 420u);
    auto materialOf = [&](const char* name) {
        return ground->Find(name)->GetComponent<engine::MeshRenderer>()->drawMaterial();
    };
    auto in = [](const auto& list, const auto& m) {
        return std::find(list.begin(), list.end(), m) != list.end();
    };
    // A tile belongs to the first list when x + y is even, as for 0,0, and to the second when it
    // is odd, as for 1,0 and 0,1.
    EXPECT_TRUE(in(game.matBlock01, materialOf("0,0")));
    EXPECT_TRUE(in(game.matBlock02, materialOf("1,0")));
    EXPECT_TRUE(in(game.matBlock02, materialOf("0,1")));
    EXPECT_NE(ground->Find("-10,-20"), nullptr);
    EXPECT_NE(ground->Find("10,19"), nullptr);
    game.CreatGround();
    EXPECT_EQ(ground->childCount(), 840) << "a second InitGame reuses the ground";
    EXPECT_EQ(game.matBlock01.size(), 420u);
}

TEST_F(BoardTest, LoadLevelWrapsAndDecidesBonusByLevelId) {
    world.Send(Notifications::InitGame);
    // The numbers below rest on a list of 30 levels, so a different count stops the test here.
    ASSERT_EQ(game.allDatas.Count(), 30);
    EXPECT_EQ(world.settings().GetString("Level", ""), "1");
    EXPECT_FALSE(game.isBonusLevel);

    // One past the last id wraps to level 1 and raises Times to 1. The displayed number is then 1
    // + 1 * 30 = 31.
    game.LoadLevel("31");
    EXPECT_EQ(world.settings().GetInt("Times", 0), 1);
    EXPECT_EQ(world.settings().GetString("Level", ""), "1");
    EXPECT_EQ(game.DisplayedLevelNumber(), 31);

    game.LoadLevel("10");
    EXPECT_TRUE(game.isBonusLevel);
    game.LoadLevel("3");
    EXPECT_FALSE(game.isBonusLevel) << "shown as 33, but level id 3 is no bonus level";
}

TEST_F(BoardTest, AMissingIdPlaysTheNextLevelAndNonDecimalStoredLevelStartsAgain) {
    world.Send(Notifications::InitGame);
    world.harness().log().Clear();
    // A level is a list of grids that each carry the id, so all grids of level 12 are renamed; one
    // left over could still be found under "12".
    for (auto& level : game.allDatas.All()) {
        for (auto& g : level) {
            if (g.levelId == "12") {
                g.levelId = "twelve";
            }
        }
    }
    game.LoadLevel("12");
    EXPECT_EQ(game.curData->back().levelId, "13") << "the board is never left empty";
    EXPECT_EQ(world.settings().GetString("Level", ""), "13");
    game.LoadLevel("30");
    game.LoadLevel("31");
    EXPECT_EQ(game.curData->back().levelId, "1");
    EXPECT_FALSE(world.harness().log().HasErrors());
    // Text that is no number is met when InitGame reads the store. It costs a warning and a
    // restart at level 1, which is then written back over the bad value.
    world.settings().SetString("Level", "x7");
    world.harness().log().Clear();
    world.Send(Notifications::InitGame);
    EXPECT_EQ(world.settings().GetString("Level", ""), "1");
    EXPECT_FALSE(world.harness().log().Messages(engine::LogLevel::Warning).empty());
}

TEST_F(BoardTest, AStoredLevelThatNamesNoLevelStartsAtLevelOneWithOneWarning) {
    // A lenient number parser would read "007" as 7, "12abc" as 12, " 3" as 3 and "+4" as 4, so
    // these check that only the plain decimal form counts. "0" and "-5" lie below the first id,
    // and the last one does not fit an int.
    for (const char* stored : {"0", "-5", "007", "12abc", " 3", "+4", "99999999999"}) {
        SCOPED_TRACE(stored);
        world.settings().SetString("Level", stored);
        world.harness().log().Clear();
        world.Send(Notifications::InitGame);
        EXPECT_EQ(world.settings().GetString("Level", ""), "1");
        ASSERT_TRUE(game.curData && !game.curData->empty());
        EXPECT_EQ(game.curData->back().levelId, "1");
        EXPECT_FALSE(world.harness().log().HasErrors());
        auto warnings = world.harness().log().Messages(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning has to quote the stored text exactly, which keeps the leading space of " 3"
        // visible in the log.
        EXPECT_NE(warnings[0].find(std::string("\"") + stored + "\""), std::string::npos) << warnings[0];
    }
}

TEST_F(BoardTest, TheDisplayedLevelStopsAtTheLargestNumberInsteadOfWrapping) {
    world.Send(Notifications::InitGame);
    // With 30 levels, 71582789 * 30 = 2147483670 is already above INT_MAX (2147483647), before the
    // level's own 30 is added.
    world.settings().SetInt("Times", 71582789);
    game.LoadLevel("30");
    EXPECT_EQ(game.DisplayedLevelNumber(), INT_MAX);
    world.settings().SetInt("Times", INT_MAX);
    // This wrap would add one to Times, which already holds INT_MAX, so the count must stay where
    // it is.
    game.LoadLevel("31");
    EXPECT_EQ(world.settings().GetInt("Times", 0), INT_MAX) << "a wrap past the last count keeps it";
    EXPECT_EQ(game.DisplayedLevelNumber(), INT_MAX);
}

TEST_F(BoardTest, PiecesGetPositionsTagsColoursAndATriggerWithoutBody) {
    // Cell value 1 makes a good cube and 2 a bad one. Only good cubes count towards total, hence 1
    // for two pieces.
    world.PlayLevel({test::MakeGrid(2, 1, {1, 2})});
    ASSERT_EQ(game.levelBlocks.size(), 2u);
    auto* good = game.levelBlocks[0].get();
    auto* bad = game.levelBlocks[1].get();
    EXPECT_EQ(good->tag(), "Cube_Good");
    EXPECT_EQ(bad->tag(), "Cube_Bad");
    EXPECT_EQ(good->transform().localPosition(), (engine::Vec3{-1, 0, -1}));
    EXPECT_EQ(bad->transform().localPosition(), (engine::Vec3{0, 0, -1}));
    EXPECT_EQ(good->GetComponent<Block>()->blockColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(bad->GetComponent<Block>()->blockColor, (engine::Color{1, 0.29f, 0.3f, 1}));
    EXPECT_EQ(game.total, 1);
    EXPECT_EQ(game.badBlocks.size(), 1u);
    EXPECT_NE(good->parent()->GetComponent<Check>(), nullptr);

    // A cube that fell as a solid body is a trigger without body when reused.
    bad->AddComponent<engine::Rigidbody>();
    bad->GetComponent<engine::BoxCollider>()->SetTrigger(false);
    game.RePlay();
    world.Step();
    for (const auto& piece : game.levelBlocks) {
        EXPECT_EQ(piece->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(piece->GetComponent<engine::BoxCollider>()->isTrigger());
    }
}

TEST_F(BoardTest, BonusLevelTurnsGoodCellsIntoCoinsAndEmptyCellsStayListed) {
    // The cells 1, 0, 2 become a coin, a hidden coin and a bad cube. The empty cell keeps its
    // entry, so the index in levelBlocks still matches the cell's place in the grid.
    world.PlayLevel({test::MakeGrid(3, 1, {1, 0, 2})}, true);
    ASSERT_EQ(game.levelBlocks.size(), 3u);
    EXPECT_EQ(game.levelBlocks[0]->tag(), "Coin");
    EXPECT_NEAR(game.levelBlocks[0]->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(game.levelBlocks[1]->tag(), "Coin") << "an empty cell takes a piece too";
    EXPECT_FALSE(game.levelBlocks[1]->activeSelf());
    EXPECT_EQ(game.levelBlocks[2]->tag(), "Cube_Bad");
}

TEST_F(BoardTest, TwoGridsCountTheirGoodCubesTogether) {
    // The good cells add up across grids, 3 * 1 + 2 * 2 = 7, and progress starts at that same
    // total. The second grid's offset of 5 must show in its world position.
    world.PlayLevel({test::MakeGrid(3, 1, {1, 1, 1}), test::MakeGrid(2, 2, {1, 1, 1, 1}, {0, 5, 0})});
    EXPECT_EQ(game.total, 7);
    EXPECT_EQ(game.progress, 7);
    EXPECT_EQ(game.objGrids.size(), 2u);
    EXPECT_NEAR(game.objGrids[1]->transform().position().y, 5, 1e-4);
}

TEST_F(BoardTest, ChangeSkinSwapsMeshAndStoresItAndRefusesUnknownIds) {
    world.Send(Notifications::ChangeSkin, 3);
    auto* renderer = world.player().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->mesh, game.meshSkins[3]);
    EXPECT_EQ(renderer->material()->mainTexture, game.texSkins[3]);
    EXPECT_EQ(world.settings().GetInt("CurSkin", 0), 3);
    world.Send(Notifications::ChangeSkin, 99);
    EXPECT_EQ(world.settings().GetInt("CurSkin", 0), 3);
    EXPECT_EQ(renderer->mesh, game.meshSkins[3]);
}

TEST_F(BoardTest, ThemeChangeEndsWithOneThemeAndRecoloursBoard) {
    game.CreatGround();
    game.ChangeTheme();
    auto first = game.curTheme;
    EXPECT_NE(first.themeId, -1);
    game.ChangeTheme();
    EXPECT_NE(game.curTheme.themeId, first.themeId) << "the catalogue has several themes";
    EXPECT_EQ(game.matBlock01[0]->color, game.curTheme.colorBlock01.ToColor());
    EXPECT_EQ(game.matFrame->color, game.curTheme.colorFrame.ToColor());
    // Reads the colour from the material the tile really draws with, so a tile that had lost its
    // link to the shared lists would show up.
    auto drawn = [&](const char* tile) {
        return game.objGround->Find(tile)->GetComponent<engine::MeshRenderer>()->drawMaterial()->color;
    };
    // Here x + y is even (-30, 0 and 28), and in the second group odd (-29, 1 and 29), so both
    // colours are checked out to the edges of the ground.
    for (const char* tile : {"-10,-20", "0,0", "10,18"}) {
        EXPECT_EQ(drawn(tile), game.curTheme.colorBlock01.ToColor()) << tile;
    }
    for (const char* tile : {"-10,-19", "1,0", "10,19"}) {
        EXPECT_EQ(drawn(tile), game.curTheme.colorBlock02.ToColor()) << tile;
    }
}

TEST_F(BoardTest, ThemeChangeWithASingleThemeEndsAndKeepsIt) {
    test::TempDir shipped;
    {
        // The inner block closes the stream, which flushes the file to disk before
        // ThemeManager::Init reads it.
        std::ofstream f(shipped.path() / "ThemeData.json");
        f << R"({"GridData":[{"themeId":7,"colorFrame":{"r":10,"g":20,"b":30,"a":255},)"
             R"("colorBlock01":{"r":1,"g":2,"b":3,"a":255},"colorBlock02":{"r":4,"g":5,"b":6,"a":255}}]})";
    }
    // The path has to change before Init, or the catalogue would still come from the usual folder
    // with its several themes.
    world.harness().platform().SetStreamingAssetsPath(shipped.path());
    ThemeManager::Init();
    game.ChangeTheme();
    EXPECT_EQ(game.curTheme.themeId, 7);
    game.ChangeTheme();  // no other theme to draw: must end
    EXPECT_EQ(game.curTheme.themeId, 7);
}

}  // namespace
