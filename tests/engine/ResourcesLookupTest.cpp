#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/data/Resources.h"
#include "support/Harness.h"

namespace {

class ResourcesLookupTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Resources::SetRoot(dir_.path()); }
    void TearDown() override { engine::Resources::SetRoot(test::SourceDir() / "resources"); }

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir_.path() / name).parent_path());
        std::ofstream(dir_.path() / name, std::ios::binary) << text;
    }
    void Folder(const std::string& name) { std::filesystem::create_directories(dir_.path() / name); }

    test::TempDir dir_;
};

TEST_F(ResourcesLookupTest, BarePathFirstThenExtensionsAndNeverAFolder) {
    Write("Bare", "bare");
    Write("Bare.json", "json");
    Write("Levels/One.txt", "txt");
    Folder("Shadow");
    Write("Shadow.json", "behind a folder");
    Folder("Dir.json");
    Write("Dir.txt", "after a folder with the extension");
    Write("Empty.json", "");
    Write("Up.json", "outside");

    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"Bare", "bare"},
        {"Levels/One", "txt"},
        {"Shadow", "behind a folder"},
        {"Dir", "after a folder with the extension"},
        {"Empty", ""},
        {"Missing", std::nullopt},
        {"Levels/../Up", std::nullopt},
        {"Levels", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Resources::ReadText(c.path), c.text) << c.path;
        EXPECT_EQ(engine::Resources::Locate(c.path, {".json", ".txt"}).has_value(), c.text.has_value())
            << c.path;
    }
}

TEST_F(ResourcesLookupTest, ReadsFilesOfAndAroundWholeChunksWhole) {
    for (size_t size : {size_t{16384}, size_t{32768}, size_t{100000}}) {
        std::string text(size, 'x');
        text.back() = 'y';
        Write("Big.json", text);
        EXPECT_EQ(engine::Resources::ReadText("Big"), text) << size;
        EXPECT_EQ(engine::Resources::ReadFile(dir_.path() / "Big.json"), text) << size;
    }
}

}  // namespace
