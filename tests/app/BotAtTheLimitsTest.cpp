// The game binary of this build (the sanitizer build under the test script) auto-played far with
// its counters near their limits: undefined behaviour ends that build's process with an error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/data/SettingsStore.h"
#include "support/Harness.h"

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr int kTimes = INT_MAX / 30 - 12;

TEST(BotAtTheLimitsTest, ThreeHundredLevelsWithCoinsAndTimesNearTheirLimitsRunClean) {
    test::TempDir data;
    {
        auto store = engine::SettingsStore::Open(data.path() / "settings.db");
        store->SetInt("Coin", INT_MAX - 50);
        // Ten wraps of the 30 levels later the displayed level is still just below the largest int,
        // so the bot still tells one level from the next.
        store->SetInt("Times", kTimes);
    }
    auto err = data.path().parent_path() / (data.path().filename().string() + ".err");
    std::string command = (test::BinaryDir() / "grideater").string() +
                          " --headless --autoplay --levels 300 --seed 3 --data-dir " + data.path().string() +
                          " >/dev/null 2>" + err.string();
    int status = std::system(command.c_str());
    std::string errText = ReadBytes(err);
    std::filesystem::remove(err);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errText.substr(0, 4000);
    EXPECT_EQ(errText.find("runtime error"), std::string::npos) << errText.substr(0, 4000);
    auto store = engine::SettingsStore::Open(data.path() / "settings.db");
    EXPECT_GE(store->GetInt("Coin"), INT_MAX - 50) << "coins saturate, never wrap";
    EXPECT_EQ(store->GetInt("Times"), kTimes + 10);
}

}  // namespace
