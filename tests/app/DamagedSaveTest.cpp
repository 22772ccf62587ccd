// The game binary started on damaged or hostile data folders, one folder per row.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/SettingsStore.h"
#include "support/Harness.h"
#include "support/OrdinaryUser.h"

namespace {

namespace fs = std::filesystem;

// The fixed text for anything but a regular file lets the before and after comparison also work
// where a folder stands in the store's place.
std::string ReadBytes(const fs::path& file) {
    if (!fs::is_regular_file(file)) {
        return "(not a file)";
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed by the end of the statement, before the
// game starts.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// A store as an earlier run leaves it: on level 3 with 250 coins.
void WriteProgress(const fs::path& folder) {
    // Level 3 is what tells the outcomes apart: a run that could read this store saves "4" after
    // its win, one that had to start afresh saves "2".
    auto store = engine::SettingsStore::Open(folder / "settings.db");
    store->SetString("Level", "3");
    store->SetInt("Coin", 250);
}

std::vector<std::string> ErrorLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        // Matches only at the start of a line, so a stored value printed with its raw line break
        // could pass for an error of its own.
        if (line.rfind("[error]", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

/// Holds the store's write lock from another connection while it lives.
class Locker {
  public:
    explicit Locker(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
        // leave the store free.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~Locker() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

  private:
    sqlite3* db_ = nullptr;
};

struct Row {
    const char* name;
    std::function<void(const fs::path& folder)> build;
    const char* named;  // what the one error line names; empty: no error at all
    const char* level;  // the stored level after one won level; empty: the store is left as it was
    bool locked = false;
};

// GoogleTest finds this by its name and prints the row's name in failures instead of the struct's
// raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// Builds the row's folder, lets the game win one level in it, then compares the exit status, the
// error lines, the neighbouring file and the store with what the row expects.
void PlayOneLevelOn(const Row& row) {
    test::TempDir data;
    const fs::path& folder = data.path();
    std::string neighbour = "a file of the player's that the game must leave alone";
    WriteBytes(folder / "notes.txt", neighbour);
    row.build(folder);
    // Taken after the row has built its folder, so it is the damaged state that must survive
    // unchanged where no level is expected.
    std::string storeBefore = ReadBytes(folder / "settings.db");

    // The output files lie beside the data folder: inside a read-only one the shell could not
    // create them and the game would not start at all.
    std::string out = (folder.parent_path() / (folder.filename().string() + ".out")).string();
    std::string err = (folder.parent_path() / (folder.filename().string() + ".err")).string();
    std::string command = (test::BinaryDir() / "grideater").string() +
                          " --headless --autoplay --levels 1 --seed 1 --data-dir " + folder.string() + " >" +
                          out + " 2>" + err;
    int status = 0;
    if (row.locked) {
        // The lock lives only for this block, so it is released before the store is read again
        // below.
        Locker lock(folder / "settings.db");
        status = std::system(command.c_str());
    } else {
        status = std::system(command.c_str());
    }
    // Gives back the write permission that ReadOnlyFolder takes away, so the folder can be cleaned
    // up. It comes before the assertions, as a failing ASSERT leaves the function early.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    std::string errText = ReadBytes(err);
    fs::remove(out);
    fs::remove(err);

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errText;
    EXPECT_EQ(errText.find('\x1b'), std::string::npos) << "data never reaches the terminal raw";
    auto errors = ErrorLines(errText);
    if (*row.named == '\0') {
        EXPECT_TRUE(errors.empty()) << errText;
    } else {
        // ASSERT rather than EXPECT, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u) << errText;
        EXPECT_NE(errors[0].find(row.named), std::string::npos) << errors[0];
    }
    EXPECT_EQ(ReadBytes(folder / "notes.txt"), neighbour);
    if (*row.level == '\0') {
        EXPECT_EQ(ReadBytes(folder / "settings.db"), storeBefore) << "the store is left as it was";
    } else {
        auto store = engine::SettingsStore::Open(folder / "settings.db");
        EXPECT_TRUE(store->KeepsProgress());
        EXPECT_EQ(store->GetString("Level"), row.level) << "the won level is saved";
    }
}

class DamagedSaveTest : public ::testing::TestWithParam<Row> {};

// Every row starts, says what is wrong in one line naming the file, loses nothing else and keeps
// saving where the folder lets it. An ordinary user plays, so that permission bits bind.
TEST_P(DamagedSaveTest, TheGameStartsSaysOnceWhatIsWrongAndKeepsSaving) {
    const Row& row = GetParam();
    test::AsOrdinaryUser([&row] { PlayOneLevelOn(row); });
}

// Returns the id of a child that has ended and been reaped. Without waitpid it would stay a
// zombie, which still answers signal 0 like a living process. _exit keeps the child from running
// the test program's exit handlers or flushing its copied buffers.
pid_t EndedProcess() {
    pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

std::string StoreText(const fs::path& folder) {
    WriteProgress(folder);
    return ReadBytes(folder / "settings.db");
}

const Row kRows[] = {
    {"RandomBytes", [](const fs::path& f) { WriteBytes(f / "settings.db", std::string(6000, '\x5a')); },
     "settings.db is damaged", "2"},
    {"Truncated",
     [](const fs::path& f) {
         std::string whole = StoreText(f);
         // Keeps the start of the file and cuts inside the rest: a store of 8192 bytes would keep
         // 4196.
         WriteBytes(f / "settings.db", whole.substr(0, whole.size() / 2 + 100));
     },
     "settings.db is damaged", "2"},
    {"OtherLayout",
     [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open((f / "settings.db").c_str(), &db);
         // A sound SQLite file whose table has the wrong columns, so the damage shows only when
         // the layout is looked at.
         sqlite3_exec(db, "CREATE TABLE settings (name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     "settings.db is damaged", "2"},
    {"AFolderInPlaceOfTheStore", [](const fs::path& f) { fs::create_directory(f / "settings.db"); },
     "settings.db cannot be written", ""},
    {"LockedByAnotherProcess", WriteProgress, "settings.db cannot be written", "", true},
    {"ReadOnlyStore",
     [](const fs::path& f) {
         WriteProgress(f);
         fs::permissions(f / "settings.db", fs::perms::owner_read);
     },
     "settings.db cannot be written", ""},
    {"ReadOnlyFolder",
     [](const fs::path& f) {
         WriteProgress(f);
         // The store can still be read, but nothing can be created beside it, including the
         // journal SQLite needs for a write.
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
     },
     "settings.db cannot be written", ""},
    {"DamagedSkinList",
     [](const fs::path& f) {
         WriteProgress(f);
         // Only this value is cut short. The error names the key, and the level still goes from 3
         // to 4.
         engine::SettingsStore::Open(f / "settings.db")->SetString("SkinData", "{\"GridData\":[{\"skinId\":");
     },
     "\"SkinData\"", "4"},
    {"ControlCharactersInTheStoredLevel",
     [](const fs::path& f) {
         WriteProgress(f);
         // Printed raw, this would clear the terminal and add a line that ErrorLines counts. The
         // leading 3 must not be taken as the level either: the run starts at the first one and
         // saves "2".
         engine::SettingsStore::Open(f / "settings.db")->SetString("Level", "3\x1b[2J\n[error] forged");
     },
     "", "2"},
    {"StaleTemporaries",
     [](const fs::path& f) {
         WriteProgress(f);
         WriteBytes(f / ("ls_sound_switch.json.tmp" + std::to_string(EndedProcess())), "half");
     },
     "", "4"},
};

// The row names become the last part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, DamagedSaveTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two frames without a won level are enough, which shows that the sweep belongs to the start and
// not to saving.
TEST(DamagedSaveTest, TemporariesOfEndedRunsAreGoneAfterAStart) {
    test::TempDir data;
    std::string stale = "ls_sound_switch.json.tmp" + std::to_string(EndedProcess());
    WriteBytes(data.path() / stale, "half");
    std::string command = (test::BinaryDir() / "grideater").string() + " --headless --frames 2 --data-dir " +
                          data.path().string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(data.path() / stale));
}

}  // namespace
