// Every fuzz target over its seeds and over every input a fuzzer ever found faulty
// (tests/fuzz/regressions/<target>/), in the sanitizer build of the normal tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// One entry of targets.txt: a name, the function to run and the folders holding its inputs.
struct TargetLine {
    std::string name;
    std::string function;
    std::vector<fs::path> folders;
};

// Fields are separated by whitespace, so a line "a LevelReader x y" gives the folders x and y,
// then regressions/a. A missing file yields an empty list, which the count check in the test
// catches.
std::vector<TargetLine> ReadTargets() {
    std::vector<TargetLine> targets;
    std::ifstream in(test::SourceDir() / "tests" / "fuzz" / "targets.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        TargetLine target;
        fields >> target.name >> target.function;
        for (std::string folder; fields >> folder;) {
            target.folders.push_back(test::SourceDir() / folder);
        }
        target.folders.push_back(test::SourceDir() / "tests" / "fuzz" / "regressions" / target.name);
        targets.push_back(target);
    }
    return targets;
}

// Stream buffer iterators keep every byte, whitespace included. A file that cannot be opened reads
// as an empty input.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FuzzReplayTest, EveryTargetTakesItsSeedsAndEveryInputOnceFoundFaulty) {
    auto targets = ReadTargets();
    // Adding a target means changing this count along with targets.txt and the table in
    // FindTarget.
    ASSERT_EQ(targets.size(), 5u);
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        fuzz::TargetFunction run = fuzz::FindTarget(target.function);
        ASSERT_NE(run, nullptr) << target.function;
        int inputs = 0;
        for (const auto& folder : target.folders) {
            // A target may have no regressions folder yet, so a missing folder is skipped; the
            // check after the loop still demands at least one input overall.
            if (!fs::is_directory(folder)) {
                continue;
            }
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (!entry.is_regular_file()) {
                    continue;
                }
                SCOPED_TRACE(entry.path().string());
                std::string bytes = ReadBytes(entry.path());
                run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
                ++inputs;
            }
        }
        EXPECT_GT(inputs, 0) << "a target without seeds fuzzes from nothing";
    }
}

}  // namespace
