// The game binary auto-played from a fresh data folder, then started again on the same folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot/LevelPlayCheck.h"
#include "engine/data/Resources.h"
#include "engine/data/SettingsStore.h"
#include "level/LevelManager.h"
#include "support/Harness.h"

namespace {

// Exit status and standard output of one finished run. The status stays -1 if the process could
// not be started, and is also -1 if it did not exit normally.
struct GameRun {
    int status = -1;
    std::string out;
};

GameRun RunGame(const std::string& arguments) {
    // Error output is thrown away, so the parsed text holds just what the game prints to standard
    // output.
    std::string command = (test::BinaryDir() / "grideater").string() + " " + arguments + " 2>/dev/null";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // Reads to the end of the output before pclose waits for the process. A run that filled the
    // pipe with nobody reading would otherwise block and not end.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), n);
    }
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

/// The key=value fields of the lines that start with `first` ("level" or "screen").
std::vector<std::map<std::string, std::string>> Lines(const std::string& out, const std::string& first) {
    // Turns a report into one map per matching line, in printed order, so index 0 is the first
    // level played.
    std::vector<std::map<std::string, std::string>> lines;
    std::istringstream in(out);
    std::string line;
    // A value is either a quoted text, which may hold spaces and keeps its quotes, or a run of
    // characters without spaces. From level=3 result=won come the pairs level to 3 and result to
    // won.
    std::regex field("([a-z_]+)=(\"[^\"]*\"|\\S+)");
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match at the start of the line only, so a line
        // that merely contains the key further on is skipped.
        if (line.rfind(first + "=", 0) != 0) {
            continue;
        }
        std::map<std::string, std::string> fields;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator();
             ++it) {
            fields[(*it)[1]] = (*it)[2];
        }
        lines.push_back(fields);
    }
    return lines;
}

// Counts the cells with value 1 over all grids of a level, read from the source tree's resources.
// The id must exist there, since the found level is used without a check.
int CoinsOfLevel(const std::string& id) {
    engine::Resources::SetRoot(test::SourceDir() / "resources");
    auto levels = LevelManager::Instance().GetAllData();
    const auto* level = LevelManager::FindLevel(levels, id);
    int coins = 0;
    for (const auto& grid : *level) {
        coins += static_cast<int>(std::count(grid.gridIndex.begin(), grid.gridIndex.end(), 1));
    }
    return coins;
}

TEST(BotEndToEnd, SixLevelsFromAFreshFolderAndTheNextStartResumesOnLevelSeven) {
    test::TempDir data;
    std::string dir = " --data-dir " + data.path().string();

    GameRun played = RunGame("--headless --autoplay --levels 6 --seed 7" + dir);
    EXPECT_EQ(played.status, 0) << played.out;
    auto levels = Lines(played.out, "level");
    // An assertion that stops the test, because the loop below indexes six entries.
    ASSERT_EQ(levels.size(), 6u) << played.out;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(played.out);
        EXPECT_EQ(levels[i]["level"], std::to_string(i + 1));
        EXPECT_EQ(levels[i]["id"], std::to_string(i + 1));
        EXPECT_EQ(levels[i]["result"], "won");
    }
    // Level 5 is a bonus level: every coin taken, then the triple reward pays them twice more.
    int beforeBonus = std::stoi(levels[3]["coins"]);
    // Index 3 is level 4 and index 4 is level 5, so the difference is what level 5 alone brought
    // in. With 10 coins on the level it would have to be 30: 10 taken and 20 from the reward.
    int afterBonus = std::stoi(levels[4]["coins"]);
    EXPECT_EQ(afterBonus - beforeBonus, 3 * CoinsOfLevel("5"));
    EXPECT_EQ(levels[5]["coins"], levels[4]["coins"]) << "an ordinary level pays nothing";

    {
        // The inner block closes this store before the second run opens the same file.
        auto store = engine::SettingsStore::Open(data.path() / "settings.db");
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetString("Level", ""), "7");
        EXPECT_EQ(std::to_string(store->GetInt("Coin", -1)), levels[5]["coins"])
            << "the store holds what the HUD showed";
    }

    // No autoplay this time: the game stays on its first screen for 120 frames and prints where it
    // stands.
    GameRun again = RunGame("--headless --frames 120 --print-state" + dir);
    EXPECT_EQ(again.status, 0);
    auto state = Lines(again.out, "screen");
    ASSERT_EQ(state.size(), 1u) << again.out;
    EXPECT_EQ(state[0]["screen"], "UIMainMenu");
    EXPECT_EQ(state[0]["level"], "7");
    EXPECT_EQ(state[0]["id"], "7");
    EXPECT_EQ(state[0]["coins"], levels[5]["coins"]);
}

/// A resource folder like the shipped one whose levels are these files.
class LevelsFolder {
  public:
    // Links every shipped entry except Level into a temporary folder and writes the given files to
    // a real Level folder there. The shipped levels are neither read nor changed.
    explicit LevelsFolder(const std::map<std::string, std::string>& files) {
        auto shipped = test::SourceDir() / "resources";
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().filename() != "Level") {
                std::filesystem::create_symlink(entry.path(), root_.path() / entry.path().filename());
            }
        }
        std::filesystem::create_directories(levels());
        for (const auto& [name, text] : files) {
            std::ofstream(levels() / name) << text;
        }
    }
    std::filesystem::path root() const { return root_.path(); }
    std::filesystem::path levels() const { return root_.path() / "Level"; }

  private:
    // Owns the folder, so a LevelsFolder has to outlive the runs that read from it.
    test::TempDir root_;
};

// A good cube walled in by eight bad ones: the eater cannot take it without its core meeting one.
const char* kWalledIn = R"({"GridData": [{"levelId": "1", "width": 3, "height": 3,
    "girdPos": {"x": 0, "y": 5, "z": 0}, "gridIndex": [2, 2, 2, 2, 1, 2, 2, 2, 2]}]})";
// Six good cubes and no bad one, so nothing on this level can end an attempt by touching the core.
const char* kOpen = R"({"GridData": [{"levelId": "2", "width": 3, "height": 2,
    "girdPos": {"x": 0, "y": 0, "z": 0}, "gridIndex": [1, 1, 1, 1, 1, 1]}]})";

TEST(BotEndToEnd, CoinsAndWrapsAtTheirLimitsStayThereAcrossABonusLevelAndAWrap) {
    test::TempDir data;
    {
        auto store = engine::SettingsStore::Open(data.path() / "settings.db");
        ASSERT_NE(store, nullptr);
        // Ten coins below the largest int and one wrap below it: the bonus has to reach the first
        // limit and the wrap after level 30 the second.
        store->SetInt("Coin", INT_MAX - 10);
        store->SetInt("Times", INT_MAX - 1);
        store->SetString("Level", "29");
        // The values must be in the file before the game, a separate process, opens it.
        store->Commit();
    }
    GameRun played = RunGame("--headless --autoplay --levels 3 --data-dir " + data.path().string());
    EXPECT_EQ(played.status, 0) << played.out;
    auto levels = Lines(played.out, "level");
    ASSERT_EQ(levels.size(), 3u) << "levels are told apart by id once the number is at its largest\n"
                                 << played.out;
    const char* ids[] = {"29", "30", "1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[i]["id"], ids[i]) << played.out;
        // The shown number is already at its ceiling on level 29 and stays there, so the three
        // lines differ by id and not by number.
        EXPECT_EQ(levels[i]["level"], std::to_string(INT_MAX)) << played.out;
    }
    EXPECT_EQ(levels[2]["coins"], std::to_string(INT_MAX)) << played.out;
    auto store = engine::SettingsStore::Open(data.path() / "settings.db");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coin", -1), INT_MAX);
    // The wrap from 30 to 1 raises the stored INT_MAX - 1 by one, exactly to the limit.
    EXPECT_EQ(store->GetInt("Times", -1), INT_MAX);
}

TEST(BotEndToEnd, ALevelTheBotCannotWinEndsTheRunWithStatusOne) {
    LevelsFolder folder({{"Level1.json", kWalledIn}, {"Level2.json", kOpen}});
    test::TempDir data;
    GameRun played = RunGame("--headless --autoplay --levels 2 --resources " + folder.root().string() +
                             " --data-dir " + data.path().string());
    EXPECT_EQ(played.status, 1);
    auto levels = Lines(played.out, "level");
    // Two levels were asked for, but giving up on the first ends the run, so the open second level
    // has no line.
    ASSERT_EQ(levels.size(), 1u) << played.out;
    EXPECT_EQ(levels[0]["result"], "gave-up");
}

TEST(BotEndToEnd, LevelCheckPlayNamesTheLevelTheBotCouldNotWin) {
    LevelsFolder folder({{"Level1.json", kWalledIn}, {"Level2.json", kOpen}});
    std::ostringstream out;
    std::ostringstream err;
    // Called directly in the test process, with the two streams in place of the terminal. Unlike
    // autoplay, the check goes on after a lost level, hence the one win out of two.
    EXPECT_EQ(app::LevelPlayCheck::Run(folder.levels(), out, err), 1) << out.str();
    EXPECT_NE(err.str().find("level 1 was not won"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("level 2 "), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("1 of 2 levels won"), std::string::npos) << out.str();
}

// A good cube that keeps sliding onto the eater's starting place and back: taken with no input.
const char* kComesToTheEater = R"({"GridData": [{"levelId": "1", "width": 1, "height": 1, "animType": 1,
    "movePath": [{"x": 0, "y": -9.5, "z": 0}, {"x": 0, "y": 9.5, "z": 0}], "moveDuration": [1, 1],
    "girdPos": {"x": 0, "y": -8, "z": 0}, "gridIndex": [1]}]})";

TEST(BotEndToEnd, LevelCheckPlayWarnsOfALevelWonStandingStillAndReportsBothPlayers) {
    LevelsFolder folder({{"Level1.json", kComesToTheEater}, {"Level2.json", kOpen}});
    std::ostringstream out;
    std::ostringstream err;
    engine::Json json;
    // The warning does not count as a failure: the result is still 0, because both levels are won.
    EXPECT_EQ(app::LevelPlayCheck::Run(folder.levels(), out, err, &json), 0) << err.str();
    EXPECT_NE(err.str().find("warning: level 1 is won without any input"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("level 2"), std::string::npos) << "an open level needs the eater to move\n"
                                                            << err.str();
    ASSERT_EQ(json.size(), 2u) << json.dump();
    // The entries follow the level order, so index 0 is the level whose cube comes to the eater.
    EXPECT_TRUE(json[0]["wonStandingStill"].get<bool>());
    EXPECT_FALSE(json[1]["wonStandingStill"].get<bool>());
    for (const auto& level : json) {
        for (const char* player : {"bot", "human"}) {
            EXPECT_TRUE(level[player]["won"].get<bool>()) << level.dump();
            EXPECT_GE(level[player]["tries"].get<int>(), 1) << level.dump();
            // With no bad cube to measure against, the distance is reported as -1 and not as a
            // large number.
            EXPECT_EQ(level[player]["closestBad"].get<double>(), -1) << "no bad cube on these levels";
        }
    }
}

}  // namespace
