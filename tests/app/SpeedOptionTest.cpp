// --speed: how many scene steps a drawn frame makes, so long runs in a window or a browser end sooner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// An Options that has not been parsed into already holds 1, so a run without the flag acts like
// "--speed 1".
TEST(SpeedOptionTest, AWholeNumberFromOneToSixteenIsTaken) {
    app::Options defaults;
    EXPECT_EQ(defaults.speed, 1);
    for (const auto& [text, speed] :
         std::vector<std::pair<std::string, int>>{{"1", 1}, {"4", 4}, {"16", 16}}) {
        app::Options options;
        std::string error;
        EXPECT_TRUE(app::ParseCommandLine({"--speed", text}, options, error)) << error;
        EXPECT_EQ(options.speed, speed);
    }
}

TEST(SpeedOptionTest, AnythingElseIsRefusedNamingIt) {
    // 0 and 17 sit just outside the accepted range. "4x" begins with a good number, so reading
    // digits and ignoring the rest would wrongly pass it. The empty text still counts as a value
    // given, so it is quoted in the message like the others.
    for (const std::string bad : {"0", "17", "-2", "2.5", "x", "", "4x"}) {
        app::Options options;
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine({"--speed", bad}, options, error)) << "\"" << bad << "\"";
        EXPECT_NE(error.find("--speed: \"" + bad + "\""), std::string::npos) << error;
        EXPECT_EQ(options.speed, 1);
    }
    app::Options options;
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine({"--speed"}, options, error));
    EXPECT_EQ(error, "--speed needs a value");
}

}  // namespace
