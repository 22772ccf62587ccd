/*
 * Checks how resource names are turned into files: which candidate wins, what is refused, how a
 * folder is listed and that contents arrive whole. The resource root is global state, so each test
 * points it at its own temporary folder and puts the usual one back at the end. Files are mostly
 * written with contents that tell them apart, so comparing the text also shows which file was
 * picked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "support/Harness.h"

namespace {

class ResourcesLookupTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Resources::SetRoot(dir_.path()); }
    // The temporary folder goes away with the fixture, so a root left pointing at it would break
    // whichever test runs next.
    void TearDown() override { engine::Resources::SetRoot(test::SourceDir() / "resources"); }

    void Write(const std::string& name, const std::string& text) {
        // Output streams create no folders, so the parent is made first and names such as
        // Levels/One.txt work directly.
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

    // No value means the resource must not be found, while an empty string means it was found and
    // holds nothing. The Empty row keeps the two apart.
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    // Up.json does exist in the root, so the row with the dot-dot path fails because of the way it
    // is written and not for want of a file.
    const Case cases[] = {
        {"Bare", "bare"},
        {"Levels/One", "txt"},
        {"Shadow", "behind a folder"},
        {"Dir", "after a folder with the extension"},
        {"Empty", ""},
        {"Missing", std::nullopt},
        {"Levels/../Up", std::nullopt},
        {"Levels", std::nullopt},
        {"/Levels/One", "txt"},  // a leading slash still names a file in the folder
        {"//Up", "outside"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Resources::ReadText(c.path), c.text) << c.path;
        EXPECT_EQ(engine::Resources::Locate(c.path, {".json", ".txt"}).has_value(), c.text.has_value())
            << c.path;
    }
}

TEST_F(ResourcesLookupTest, ANewRootIsLookedInFromItsFirstLookup) {
    Write("Same.json", "first");
    test::TempDir other;
    std::ofstream(other.path() / "Same.json") << "second";
    // This lookup comes before the change of root on purpose: an answer remembered from the old
    // folder would give the wrong text below.
    ASSERT_EQ(engine::Resources::ReadText("Same"), "first");
    engine::Resources::SetRoot(other.path());
    EXPECT_EQ(engine::Resources::ReadText("Same"), "second");
    EXPECT_EQ(engine::Resources::Locate("Same", {".json"}), other.path() / "Same.json");
    // Going back must work as well, so neither root's answer may stick to the name.
    engine::Resources::SetRoot(dir_.path());
    EXPECT_EQ(engine::Resources::ReadText("Same"), "first");
}

TEST_F(ResourcesLookupTest, AFolderListsItsTextFilesAndLinksToThemInNaturalOrder) {
    for (const char* name : {"Level10.json", "Level2.json", "Level1.txt", "Level1.json", "Level01.json",
                             "a.png", ".json", "Level3"}) {
        Write(std::string("Level/") + name, name);
    }
    Folder("Level/Level4.json");
    // A link to a file is listed under its own name with the target's text. The link made next
    // leads to a folder and must be left out, like the folder itself.
    std::filesystem::create_symlink(dir_.path() / "Level/Level2.json", dir_.path() / "Level/Level5.json");
    std::filesystem::create_symlink(dir_.path() / "Level/Level4.json", dir_.path() / "Level/Level6.json");

    std::vector<std::string> listed;
    for (const auto& resource : engine::Resources::LoadAllText("Level")) {
        listed.push_back(resource.path + "=" + resource.text);
        EXPECT_EQ(resource.file.parent_path(), dir_.path() / "Level") << resource.path;
    }
    // Digits compare by value, so 2 comes before 10. Level1 and Level01 tie on value and the
    // shorter spelling goes first, and for the same name .json precedes .txt. The picture, the
    // bare extension and the name without one are missing.
    const std::vector<std::string> expected = {"Level/Level1=Level1.json",   "Level/Level1=Level1.txt",
                                               "Level/Level01=Level01.json", "Level/Level2=Level2.json",
                                               "Level/Level5=Level2.json",   "Level/Level10=Level10.json"};
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(engine::Resources::ListText("Missing").empty());
    EXPECT_TRUE(engine::Resources::ListText("../Level").empty());
}

TEST_F(ResourcesLookupTest, ReadsFilesOfAndAroundWholeChunksWhole) {
    // The first two sizes are whole multiples of 16384. The third is six times that plus 1696, so
    // it ends partway through a block.
    for (size_t size : {size_t{16384}, size_t{32768}, size_t{100000}}) {
        std::string text(size, 'x');
        text.back() = 'y';
        Write("Big.json", text);
        EXPECT_EQ(engine::Resources::ReadText("Big"), text) << size;
        EXPECT_EQ(engine::Resources::ReadFile(dir_.path() / "Big.json"), text) << size;
    }
}

}  // namespace
