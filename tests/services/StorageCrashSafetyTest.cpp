// A writer killed at any moment must leave the value it last finished or the one it was writing,
// never a broken file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "services/ZentikUtil.h"
#include "support/Harness.h"
#include "support/NeedsFork.h"

namespace {

using zentik::ZentikUtil;

/// The n-th value a writer stores: each one differs from the others in content and length, so a
/// torn write could not pass for any of them.
std::string NthValue(unsigned n) {
    return std::to_string(n) + ":" + std::string(1 + (n * 997) % 4000, static_cast<char>('a' + n % 26));
}

/// A counter the writer and the test both see: the writes the writer has finished.
class SharedCounter {
  public:
    SharedCounter()
        : memory_(mmap(nullptr, sizeof(std::atomic<unsigned>), PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {}
    ~SharedCounter() { munmap(memory_, sizeof(std::atomic<unsigned>)); }
    bool ok() const { return memory_ != MAP_FAILED; }
    std::atomic<unsigned>& value() { return *static_cast<std::atomic<unsigned>*>(memory_); }

  private:
    void* memory_;
};

TEST(StorageCrashSafetyTest, AWriterKilledAtRandomMomentsLeavesTheValueItFinishedOrTheOneItWasWriting) {
    GRIDEATER_SKIP_WITHOUT_FORK();
    test::Harness h;
    SharedCounter finished;
    ASSERT_TRUE(finished.ok());
    std::mt19937 random(20240611);
    for (int round = 0; round < 40; ++round) {
        finished.value().store(0);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (unsigned n = 0;; ++n) {
                ZentikUtil::Instance().SetItem("slot", NthValue(n));
                finished.value().fetch_add(1);
            }
        }
        // Kill only once a write has finished, so every round proves something, then at a random moment.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (finished.value().load() == 0 && std::chrono::steady_clock::now() < deadline) {
            ASSERT_NE(waitpid(writer, nullptr, WNOHANG), writer) << "round " << round << ": the writer ended";
            std::this_thread::yield();
        }
        usleep(static_cast<useconds_t>(random() % 15000));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        unsigned count = finished.value().load();
        ASSERT_GT(count, 0u) << "round " << round << ": the writer never finished a write";

        // Writes before the count all finished; the one at the count may have finished unrecorded.
        std::string value =
            ZentikUtil::Instance()
                .ReadFromPersistentData<ZentikUtil::LocalStorageTypeData<std::string>>("ls_slot.json")
                .data;
        EXPECT_TRUE(value == NthValue(count - 1) || value == NthValue(count))
            << "round " << round << ": after " << count << " finished writes read " << value.size()
            << " characters: " << value.substr(0, value.find(':'));
        ASSERT_FALSE(h.log().HasErrors()) << "round " << round << ": " << h.log().Entries().back().message;
    }
}

}  // namespace
