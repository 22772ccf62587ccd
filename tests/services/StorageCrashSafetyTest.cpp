// A writer killed at any moment must leave the old value or the new one, never a broken file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "services/ZentikUtil.h"
#include "support/Harness.h"
#include "support/NeedsFork.h"

namespace {

using zentik::ZentikUtil;

TEST(StorageCrashSafetyTest, AWriterKilledAtRandomMomentsLeavesTheOldOrTheNewValue) {
    GRIDEATER_SKIP_WITHOUT_FORK();
    test::Harness h;
    // Values of different lengths, so a torn write could not pass for either of them.
    const std::string longValue(3000, 'o');
    const std::string shortValue = "n";
    ZentikUtil::Instance().SetItem("slot", longValue);

    std::mt19937 random(20240611);
    int sawLong = 0;
    int sawShort = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (unsigned i = 0;; ++i) {
                ZentikUtil::Instance().SetItem("slot", i % 2 == 0 ? shortValue : longValue);
            }
        }
        usleep(static_cast<useconds_t>(random() % 15000));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        std::string value =
            ZentikUtil::Instance()
                .ReadFromPersistentData<ZentikUtil::LocalStorageTypeData<std::string>>("ls_slot.json")
                .data;
        ASSERT_TRUE(value == longValue || value == shortValue)
            << "round " << round << ": read " << value.size() << " characters";
        ASSERT_FALSE(h.log().HasErrors()) << "round " << round << ": " << h.log().Entries().back().message;
        (value == longValue ? sawLong : sawShort)++;
    }
    // The writers did get to write (otherwise the test proves nothing).
    EXPECT_GT(sawShort, 0);
    EXPECT_GT(sawLong, 0);
}

}  // namespace
