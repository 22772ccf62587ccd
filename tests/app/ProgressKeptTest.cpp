// The game binary stopped at any moment, then started again on the same data folder: what the
// player has won is there, and nothing is paid twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/data/SettingsStore.h"
#include "level/LevelManager.h"
#include "support/Harness.h"

namespace {

using namespace std::chrono_literals;

/// The game binary run with these arguments; killed after `killAfter` unless it ended first.
struct GameRun {
    // Set when the deadline passed and SIGKILL was sent; a run that ended by itself leaves it
    // false, whatever its exit status.
    bool killed = false;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a run without output and a missing
// output file look the same to the caller.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the binary in a child process and polls until it exits or its time is up. Output goes to
// files and not to pipes, so the child cannot block on a full pipe while nobody reads. The default
// of 60 seconds also ends a run that hangs.
GameRun RunGame(const std::vector<std::string>& arguments, std::chrono::milliseconds killAfter = 60s) {
    test::TempDir io;
    std::string binary = (test::BinaryDir() / "grideater").string();
    // The argv entries point into binary and args, so both must stay unchanged until execv. The
    // arguments are copied because argv needs writable strings, and execv finds the end of the
    // list by the null pointer.
    std::vector<char*> argv{binary.data()};
    std::vector<std::string> args = arguments;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        freopen((io.path() / "out").c_str(), "w", stdout);
        freopen((io.path() / "err").c_str(), "w", stderr);
        execv(binary.c_str(), argv.data());
        // Reached only if execv fails. _exit leaves at once, so the copied test process runs no
        // exit handlers and flushes no inherited buffers.
        _exit(127);
    }
    GameRun run;
    auto deadline = std::chrono::steady_clock::now() + killAfter;
    int status = 0;
    // With WNOHANG a result of 0 means the child is still running. Sleeping one millisecond
    // between polls keeps the kill close to the requested moment.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // Waits until the killed child is really gone, so the next run on the same data folder
            // does not overlap it and no zombie is left.
            waitpid(child, &status, 0);
            run.killed = true;
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    // Read after the child has ended and before io removes its folder on return.
    run.out = ReadFile(io.path() / "out");
    run.err = ReadFile(io.path() / "err");
    return run;
}

// Counts the cells holding 1 over all grids of the level: two grids with 12 and 8 such cells give
// 20. The id must name an existing level, as the lookup result is dereferenced directly, and the
// resource root stays changed for the rest of the process.
int CoinsOfLevel(const std::string& id) {
    engine::Resources::SetRoot(test::SourceDir() / "resources");
    auto levels = LevelManager::Instance().GetAllData();
    int coins = 0;
    for (const auto& grid : *LevelManager::FindLevel(levels, id)) {
        coins += static_cast<int>(std::count(grid.gridIndex.begin(), grid.gridIndex.end(), 1));
    }
    return coins;
}

struct Progress {
    std::string level;
    int coins = 0;
};

// Opens the store anew, so it reports what the finished run left on disk. A folder with nothing
// stored reads as level "1" with 0 coins.
Progress Stored(const test::TempDir& data) {
    auto store = engine::SettingsStore::Open(data.path() / "settings.db");
    return {store->GetString("Level", "1"), store->GetInt("Coin", 0)};
}

// With frames at 0 the option is left out, and the run goes on until its one autoplayed level is
// over.
std::vector<std::string> BonusPlay(const test::TempDir& data, int seed, int frames = 0) {
    std::vector<std::string> args{"--headless", "--autoplay",         "--levels",   "1",
                                  "--seed",     std::to_string(seed), "--data-dir", data.path().string()};
    if (frames > 0) {
        args.insert(args.end(), {"--frames", std::to_string(frames)});
    }
    return args;
}

TEST(ProgressKeptTest, ABonusLevelQuitOrKilledAtRandomMomentsNeverPaysMoreThanOneWholePlay) {
    const int bonus = CoinsOfLevel("5");
    // One whole play, timed in frames and on the clock, so the stops fall inside it on any machine.
    test::TempDir scratch;
    // The store handle is a temporary that goes at the end of the statement, before the game opens
    // the same file.
    engine::SettingsStore::Open(scratch.path() / "settings.db")->SetString("Level", "5");
    auto started = std::chrono::steady_clock::now();
    GameRun whole = RunGame(BonusPlay(scratch, 0));
    auto wholeTime =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(Stored(scratch).coins, 3 * bonus) << "a whole play, triple reward included";
    std::smatch frames;
    // The run reports its length on stderr; a line with "900 frames" gives 900.
    ASSERT_TRUE(std::regex_search(whole.err, frames, std::regex("(\\d+) frames"))) << whole.err;
    const int wholeFrames = std::stoi(frames[1]);

    test::TempDir data;
    // Level and coins are reset together, and the store goes out of scope before the next run
    // opens it.
    auto startBonus = [&] {
        auto store = engine::SettingsStore::Open(data.path() / "settings.db");
        store->SetString("Level", "5");
        store->SetInt("Coin", 0);
    };
    startBonus();
    // The fixed seed repeats the same percentages on each run of the test; where a kill lands
    // still depends on the clock.
    std::mt19937 random(15);
    int finished = 0;
    // Each start resumes what the last one left: a quit at a random frame or a kill at a random
    // moment; a finished bonus level is played again from a player's state before it.
    for (int round = 0; round < 30; ++round) {
        // Gives 5 to 94 percent. With a whole play of 1000 frames, a remainder of 45 makes 50
        // percent and a quit at frame 500.
        int percent = static_cast<int>(5 + random() % 90);
        if (round % 2 == 0) {
            RunGame(BonusPlay(data, round, wholeFrames * percent / 100));
        } else {
            RunGame(BonusPlay(data, round), wholeTime * percent / 100);
        }
        Progress now = Stored(data);
        // Level and coins must change together. With a bonus of 20 the allowed states are level 5
        // with 0 coins and level 6 with 20 or 60; coins while still on level 5, or level 6 without
        // them, fail.
        bool unpaid = now.level == "5" && now.coins == 0;
        bool paidOnce = now.level == "6" && (now.coins == bonus || now.coins == 3 * bonus);
        ASSERT_TRUE(unpaid || paidOnce) << "round " << round << ": level " << now.level << ", " << now.coins
                                        << " coins; a whole play pays " << 3 * bonus;
        if (paidOnce) {
            ++finished;
            startBonus();
        }
    }
    // The two bounds guard the test itself: with no finished round the payout was never reached,
    // and with 25 or more of the 30 finished too few stops fell inside the level.
    EXPECT_GT(finished, 0);
    EXPECT_LT(finished, 25) << "most stops fell before the result";
}

TEST(ProgressKeptTest, TheBoardsThemeIsTheOneLeftWhateverTheNextStartDraws) {
    test::TempDir data;
    std::string themes;
    for (int seed : {1, 2, 3}) {
        GameRun run = RunGame({"--headless", "--frames", "30", "--print-state", "--seed",
                               std::to_string(seed), "--data-dir", data.path().string()});
        auto at = run.out.find("theme=");
        ASSERT_NE(at, std::string::npos) << run.out;
        // Cuts out "theme=" with its value up to the next blank or line end, and adds one blank so
        // that the three pieces can be compared as equal units.
        themes += run.out.substr(at, run.out.find_first_of(" \n", at) - at) + " ";
    }
    auto first = themes.substr(0, themes.find(' ') + 1);
    EXPECT_EQ(themes, first + first + first);
}

TEST(ProgressKeptTest, AStoredLevelWhoseFileIsBrokenPlaysTheNextOneAndTheFileIsNamedOnce) {
    test::TempDir resources;
    auto shipped = test::SourceDir() / "resources";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        // Everything but Level is linked to the shipped resources; Level becomes a real folder
        // below, so broken files can be put there without touching the shipped ones.
        if (entry.path().filename() != "Level") {
            std::filesystem::create_symlink(entry.path(), resources.path() / entry.path().filename());
        }
    }
    auto levels = resources.path() / "Level";
    std::filesystem::create_directories(levels);
    for (int id : {1, 3}) {
        std::ofstream(levels / ("Level" + std::to_string(id) + ".json"))
            << R"({"GridData":[{"levelId":")" << id << R"(","width":3,"height":1,"gridIndex":[1,1,1]}]})";
    }
    // Opening the stream creates the file and the empty write leaves it at zero bytes, which is no
    // valid JSON. Levels 1 and 3 on either side are playable.
    std::ofstream(levels / "Level2.json") << "";
    test::TempDir data;
    engine::SettingsStore::Open(data.path() / "settings.db")->SetString("Level", "2");

    GameRun run = RunGame({"--headless", "--frames", "120", "--print-state", "--resources",
                           resources.path().string(), "--data-dir", data.path().string()});
    EXPECT_NE(run.out.find(" id=3 "), std::string::npos) << run.out;
    size_t named = 0;
    // Resumes one character after the last hit, so each mention counts. A message repeated on
    // later frames of the 120 would push the count above 1.
    for (size_t at = run.err.find("Level2"); at != std::string::npos; at = run.err.find("Level2", at + 1)) {
        ++named;
    }
    EXPECT_EQ(named, 1u) << run.err;
    EXPECT_EQ(Stored(data).level, "3");
}

}  // namespace
