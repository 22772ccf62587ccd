/*
 * Tests the settings store, in memory and on real SQLite files: what is written must read back
 * after a close and a reopen, and a store whose file cannot be used must play on from memory.
 * Setters show in the store's own reads at once, while a commit or the close makes them durable.
 * Tests prepare the file from outside with raw bytes, direct SQL, a second connection holding the
 * write lock, a killed process or permission bits, then check values, logged errors and
 * KeepsProgress. Because closing commits, a store is confined to a block, a temporary or a reset
 * where its file is looked at next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SyncRecordingVfs.h"
#include "engine/data/SettingsStore.h"
#include "support/Harness.h"
#include "support/NeedsFork.h"
#include "support/OrdinaryUser.h"

namespace {

TEST(SettingsStoreTest, ValuesSurviveAReopenOfTheStore) {
    test::TempDir dir;
    auto file = dir.path() / "settings.db";
    {
        // Nothing calls Commit here: the store's end at the close of this block is what saves the
        // values. The deleted key must not come back from the file either.
        auto store = engine::SettingsStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("Coin", 250);
        store->SetString("Level", "7");
        store->SetString("Name", "关卡");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    auto store = engine::SettingsStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coin", 0), 250);
    EXPECT_EQ(store->GetString("Level", "1"), "7");
    EXPECT_EQ(store->GetString("Name"), "关卡");
    EXPECT_FALSE(store->HasKey("Gone"));
}

TEST(SettingsStoreTest, AbsentOrOtherKindReadsTheCallersDefault) {
    auto store = engine::SettingsStore::InMemory();
    EXPECT_EQ(store->GetInt("SFX", 1), 1);
    EXPECT_EQ(store->GetString("Level", "1"), "1");
    // The kind counts, not the look of the text: "3" is not parsed as a number, so GetInt gives
    // the caller's 5 until an integer takes the entry's place.
    store->SetString("Level", "3");
    EXPECT_EQ(store->GetInt("Level", 5), 5);
    store->SetInt("Level", 4);
    EXPECT_EQ(store->GetInt("Level", 5), 4) << "a write replaces the entry whatever its kind";
    EXPECT_TRUE(store->HasKey("Level"));
}

/// Every getter's answer for a few keys, floats by their bits.
std::vector<std::string> Answers(const engine::SettingsStore& store) {
    std::vector<std::string> answers;
    // These are the keys the rows of the next test write; a row using another key would go
    // unchecked unless it is added here.
    for (const char* key : {"a", "b", "c", "k", "t"}) {
        float f = store.GetFloat(key, -1.5f);
        // Bits are compared because a NaN is not equal even to itself and -0.0 equals 0.0, so
        // comparing the floats would raise a false alarm for one and miss the other. An absent key
        // reads "a: -1 3217031168 [none] absent", where the large number is the bits of -1.5.
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        answers.push_back(std::string(key) + ": " + std::to_string(store.GetInt(key, -1)) + " " +
                          std::to_string(bits) + " [" + store.GetString(key, "none") + "] " +
                          (store.HasKey(key) ? "has" : "absent"));
    }
    return answers;
}

// Values read or written are then served from memory: they must read as the file gives them back.
TEST(SettingsStoreTest, WhatAStoreAnswersFromMemoryIsWhatItsFileAnswersAfterAReopen) {
    using Steps = std::function<void(engine::SettingsStore&)>;
    // No row states an expected value. It is enough that the store which did the writing and a
    // newly opened one give the same answers, so a new row needs only its steps.
    const std::pair<const char*, Steps> rows[] = {
        {"floats the file changes",
         [](auto& s) {
             s.SetFloat("a", -0.0f);
             // SQLite stores a NaN as NULL, so memory must not go on answering with the NaN that
             // was passed in.
             s.SetFloat("b", std::numeric_limits<float>::quiet_NaN());
             s.SetFloat("c", -std::numeric_limits<float>::infinity());
         }},
        {"text with a NUL and bytes that are not UTF-8",
         [](auto& s) { s.SetString("t", std::string("x\0\xff\xc3", 4)); }},
        {"extreme integers",
         [](auto& s) {
             s.SetInt("a", INT_MIN);
             s.SetInt("b", INT_MAX);
         }},
        {"a kind replaced after a read",
         [](auto& s) {
             s.SetString("k", "3");
             (void)s.GetString("k");
             s.SetInt("k", 4);
         }},
        {"deleted after a read",
         [](auto& s) {
             s.SetInt("k", 1);
             // Commits first so that the value is already in the file: the delete must then reach
             // the file, not merely drop a waiting write.
             s.Commit();
             (void)s.GetInt("k");
             s.DeleteKey("k");
             s.DeleteKey("never there");
         }},
        {"all deleted after reads, then one written",
         [](auto& s) {
             s.SetInt("a", 1);
             s.SetString("t", "x");
             (void)Answers(s);
             // The earlier reads left "a" and "t" in memory. Both must now read as absent, while
             // "b", written after the clearing, must survive it.
             s.DeleteAll();
             s.SetInt("b", 5);
         }},
    };
    for (const auto& [name, steps] : rows) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        auto file = dir.path() / "settings.db";
        std::vector<std::string> served;
        {
            auto store = engine::SettingsStore::Open(file);
            ASSERT_TRUE(store);
            (void)Answers(*store);  // absent keys are remembered too
            steps(*store);
            // Taken before the block ends, while the store that did the writing is still open.
            served = Answers(*store);
        }
        EXPECT_EQ(served, Answers(*engine::SettingsStore::Open(file)));
    }
}

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, so a missing copy shows up as a mismatch in the caller's comparison.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller's next step. Truncating removes whatever the file held before.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// A closed store file holding a few values, as a previous run leaves it.
std::string StoreBytes(const std::filesystem::path& folder) {
    // Its own file name keeps this helper away from the settings.db that the caller is about to
    // write in the same folder.
    auto file = folder / "made.db";
    {
        auto store = engine::SettingsStore::Open(file);
        // 200 values of 100 bytes make more than 20,000 bytes, so cutting the file at 5000 or
        // overwriting 4096 bytes at offset 4096 hits a file that really extends past that point.
        for (int i = 0; i < 200; ++i) {
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    // Read only after the block has closed the store: until then, values may still be in the
    // journal and not in this file.
    return ReadBytes(file);
}

// Builds a sound SQLite file with a foreign schema through SQLite itself, so that the layout is
// the only thing wrong with it. The connection is closed before the bytes are read.
std::string LaidOutAs(const std::filesystem::path& folder, const char* schema) {
    auto file = folder / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(file);
}

// Has the table name the store uses but not its columns, such as key and number, so the name alone
// must not pass as a match.
constexpr const char* kOtherTable =
    "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings VALUES ('a', 'b')";
// SQLite keeps tables and indexes in one set of names, so while this index exists no table called
// settings can be created beside it.
constexpr const char* kIndexNamedLikeTheTable = "CREATE TABLE t (a); CREATE INDEX settings ON t (a)";

// A row of the test below. The bytes are made by a function because some rows must first build a
// real database in the given folder.
struct DamagedStore {
    const char* name;
    std::function<std::string(const std::filesystem::path& folder)> bytes;
};

// Every damaged file is kept aside byte for byte under a free name, said once with both paths, and a
// fresh store that keeps what is written takes its place.
TEST(SettingsStoreTest, ADamagedStoreIsKeptAsideAndAFreshOneStarted) {
    const DamagedStore rows[] = {
        {"random bytes", [](const auto&) { return std::string(5000, '\x5a'); }},
        {"text", [](const auto&) { return std::string("Coin=250\nLevel=7\n"); }},
        {"truncated", [](const auto& folder) { return StoreBytes(folder).substr(0, 5000); }},
        {"a page overwritten",
         [](const auto& folder) {
             std::string bytes = StoreBytes(folder);
             // Bytes 4096 to 8191 are replaced and the SQLite header at the start is left whole,
             // so the file still looks like a database and the damage has to be found further in.
             bytes.replace(4096, 4096, std::string(4096, '\xff'));
             return bytes;
         }},
        {"another layout", [](const auto& folder) { return LaidOutAs(folder, kOtherTable); }},
        {"an index named like the table",
         [](const auto& folder) { return LaidOutAs(folder, kIndexNamedLikeTheTable); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempDir dir;
        // Capturing starts before the damaged bytes are made, so an error logged while making them
        // would upset the count of one as well.
        engine::LogCapture log;
        auto file = dir.path() / "settings.db";
        std::string damaged = row.bytes(dir.path());
        WriteBytes(file, damaged);
        // Occupies the first name, so the store has to go on to damaged-2 and leave this copy as
        // it is.
        WriteBytes(dir.path() / "settings.db.damaged-1", "an earlier damaged copy");

        {
            auto store = engine::SettingsStore::Open(file);
            ASSERT_TRUE(store);
            EXPECT_TRUE(store->KeepsProgress());
            store->SetInt("Coin", 9);
        }
        EXPECT_EQ(ReadBytes(dir.path() / "settings.db.damaged-2"), damaged);
        EXPECT_EQ(ReadBytes(dir.path() / "settings.db.damaged-1"), "an earlier damaged copy");
        auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string() + " is damaged"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("settings.db.damaged-2"), std::string::npos) << errors[0];
        // Reading 9 from a new store shows that the fresh one was written to the file's own path
        // and not kept in memory only.
        EXPECT_EQ(engine::SettingsStore::Open(file)->GetInt("Coin"), 9);
    }
}

// Another process holding the store: a bounded wait, then one error, the stored values, and play on.
TEST(SettingsStoreTest, AStoreLockedByAnotherWriterIsPlayedFromMemoryWithOneNotice) {
    test::TempDir dir;
    auto file = dir.path() / "settings.db";
    // The temporary store closes at the end of this statement, so 250 is saved before the other
    // connection takes the lock.
    engine::SettingsStore::Open(file)->SetInt("Coin", 250);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    // An immediate transaction takes SQLite's write lock at once but leaves readers alone, which
    // is why 250 can still be read below while nothing can be saved.
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);

    engine::LogCapture log;
    auto store = engine::SettingsStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->KeepsProgress());
    EXPECT_NE(store->Notice().find(file.string()), std::string::npos) << store->Notice();
    EXPECT_EQ(store->GetInt("Coin"), 250);
    // 49 writes, from 251 to 299, must all show in reads without adding an error for each one.
    for (int coins = 251; coins < 300; ++coins) {
        store->SetInt("Coin", coins);
    }
    EXPECT_EQ(store->GetInt("Coin"), 299);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{store->Notice()});

    // The lock is released before the store closes, so the close could now write. The file must
    // still say 250, since a store that plays from memory does not save later after all.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.reset();
    EXPECT_EQ(engine::SettingsStore::Open(file)->GetInt("Coin"), 250);
}

TEST(SettingsStoreTest, AWriteThatFailsDuringTheRunIsSaidOnceAndPlayGoesOn) {
    test::TempDir dir;
    auto file = dir.path() / "settings.db";
    auto store = engine::SettingsStore::Open(file);
    store->SetString("Level", "3");
    // Opening and the first value are finished before the lock is taken, so the failure falls on a
    // later write and not on the opening.
    store->Commit();
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);

    engine::LogCapture log;
    // Four changes while the file is locked: the failure is reported once, and the changes after
    // it apply in memory alone, leaving Coin at 7 and Level deleted.
    store->SetString("Level", "4");
    store->SetString("Level", "5");
    store->DeleteKey("Level");
    store->SetInt("Coin", 7);
    EXPECT_FALSE(store->KeepsProgress());
    EXPECT_EQ(store->GetInt("Coin"), 7);
    EXPECT_FALSE(store->HasKey("Level"));
    auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Level\""), std::string::npos) << errors[0];
    // SQLite's own reason, "database is locked", must be part of the message beside the key
    // concerned.
    EXPECT_NE(errors[0].find("locked"), std::string::npos) << errors[0];
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST(SettingsStoreTest, AKilledProcessKeepsWhatItCommittedAndLosesOnlyTheBatchAfter) {
    GRIDEATER_SKIP_WITHOUT_FORK();
    test::TempDir dir;
    auto file = dir.path() / "settings.db";
    // No store is open at the fork; the child opens its own, since an SQLite connection must not
    // be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = engine::SettingsStore::Open(file);
        store->SetString("Level", "6");
        store->SetInt("Coin", 40);
        store->Commit();
        store->SetInt("Coin", 41);
        store->SetInt("CurSkin", 2);
        // SIGKILL cannot be caught, so the store's destructor does not run. An ordinary end would
        // commit the 41 and the CurSkin written above and leave nothing to test.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    // The parent opens the file only once the child is gone, so its locks are gone too.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = engine::SettingsStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Level", "1"), "6");
    // 40 and not 41: the uncommitted write must not show, even though it is for a key that was
    // committed before.
    EXPECT_EQ(store->GetInt("Coin", 0), 40);
    EXPECT_FALSE(store->HasKey("CurSkin"));
}

TEST(SettingsStoreTest, OnlyANewStoreIsSyncedToOpenAndEachCommitSyncsItsJournalOnce) {
    test::TempDir dir;
    auto file = dir.path() / "settings.db";
    // Stands before the first Open so that the opening's syncs are recorded too. Each TakeSyncs
    // gives the syncs since the last one and empties the record.
    test::SyncRecordingVfs vfs;
    using Syncs = std::vector<std::string>;
    // True when SQLite was built with its write-ahead log. Without it a commit goes through
    // another kind of journal, so the branch below asks only for some sync, not for a certain
    // file.
    const bool wal = sqlite3_compileoption_used("OMIT_WAL") == 0;
    {
        auto store = engine::SettingsStore::Open(file);
        // Laid out unsynced, then its file made durable before any commit can depend on it.
        EXPECT_EQ(vfs.TakeSyncs(), Syncs{"settings.db"});
        store->SetInt("Coin", 1);
        store->SetString("Level", "2");
        EXPECT_EQ(vfs.TakeSyncs(), Syncs{}) << "writes wait for the commit";
        store->Commit();
        Syncs commit = vfs.TakeSyncs();
        if (wal) {
            EXPECT_EQ(commit, Syncs{"settings.db-wal"});
        } else {
            EXPECT_FALSE(commit.empty());
        }
    }
    // Drops whatever the close above synced, so that the next check sees the reopening alone.
    vfs.TakeSyncs();
    auto store = engine::SettingsStore::Open(file);
    EXPECT_EQ(vfs.TakeSyncs(), Syncs{}) << "a store with its table is opened as it is";
    EXPECT_EQ(store->GetInt("Coin", 0), 1);
    EXPECT_EQ(store->GetString("Level", "1"), "2");
}

// The journal's files are made once and kept; a close leaves the journal empty, so that the file
// alone holds every value (what a reader that ignores the journal sees).
TEST(SettingsStoreTest, AClosedStoreKeepsItsJournalFilesEmptyAndEveryValueInTheFileAlone) {
    test::TempDir dir;
    auto file = dir.path() / "settings.db";
    auto wal = file;
    wal += "-wal";
    const bool journalled = sqlite3_compileoption_used("OMIT_WAL") == 0;
    std::vector<ino_t> journals;
    // One run shows that the journal is left empty; it takes a second to show that its file is
    // used again.
    for (int run = 1; run <= 2; ++run) {
        {
            auto store = engine::SettingsStore::Open(file);
            store->SetInt("Coin", run);
            store->Commit();
            store->SetString("Level", std::to_string(run));  // committed by the close
        }
        struct stat info {};
        if (journalled) {
            ASSERT_EQ(::stat(wal.c_str(), &info), 0) << "run " << run;
            // A size of zero means that nothing is left for the next opening to bring over from
            // the journal.
            EXPECT_EQ(info.st_size, 0) << "run " << run;
            // The inode number identifies the file itself, so a journal deleted and made again
            // under the same name can be told apart.
            journals.push_back(info.st_ino);
        }
    }
    if (journalled) {
        EXPECT_EQ(journals[0], journals[1]) << "the same journal file, not a new one";
    }
    test::TempDir elsewhere;
    // Only the main file is copied, without its journal, so both values of the second run must
    // come from it alone.
    std::filesystem::copy_file(file, elsewhere.path() / "settings.db");
    auto alone = engine::SettingsStore::Open(elsewhere.path() / "settings.db");
    EXPECT_EQ(alone->GetInt("Coin"), 2);
    EXPECT_EQ(alone->GetString("Level"), "2");
}

TEST(SettingsStoreTest, TheCommitListenerHearsEachCommitThatMadeWritesDurable) {
    auto store = engine::SettingsStore::InMemory();
    int commits = 0;
    store->SetCommitListener([&] { ++commits; });
    // A commit with no write waiting must stay silent, before the first write as well as after the
    // last.
    store->Commit();
    EXPECT_EQ(commits, 0) << "nothing to commit";
    // Three changes, one of them deleting a key that was never set, form a single batch. The first
    // Commit after them makes one call and the second finds nothing left, so the count stays 1.
    store->SetInt("Coin", 1);
    store->SetInt("Coin", 2);
    store->DeleteKey("Level");
    EXPECT_EQ(commits, 0) << "writes wait for the commit";
    store->Commit();
    store->Commit();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(store->GetInt("Coin", 0), 2);
}

TEST(SettingsStoreTest, AnIntegerStoredOutsideTheRangeOfIntReadsClamped) {
    test::TempDir dir;
    auto file = dir.path() / "settings.db";
    {
        auto store = engine::SettingsStore::Open(file);
        ASSERT_TRUE(store);
        // The rows are made through the store first because the UPDATE below changes only rows
        // that exist, and SetInt cannot be handed a number outside int.
        store->SetInt("Big", 1);
        store->SetInt("Small", 1);
        store->Commit();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // 1e20 is beyond even a 64-bit integer, whose limit is about 9.2e18, so clamping has to happen
    // before any conversion to an integer type. One value on each side checks both ends.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE settings SET number = 1e20 WHERE key = 'Big';"
                           "UPDATE settings SET number = -1e20 WHERE key = 'Small';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = engine::SettingsStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Big", 0), INT_MAX);
    EXPECT_EQ(store->GetInt("Small", 0), INT_MIN);
}

// A folder in the file's place cannot be set aside as damage, nor written: the game plays on.
TEST(SettingsStoreTest, AFolderInPlaceOfTheFileIsPlayedFromMemory) {
    engine::LogCapture log;
    test::TempDir dir;
    // The folder itself is passed as the store's file, so SQLite has nothing it can open as a
    // database.
    auto store = engine::SettingsStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->KeepsProgress());
    store->SetInt("Coin", 3);
    EXPECT_EQ(store->GetInt("Coin"), 3);
    EXPECT_TRUE(log.Contains(dir.path().string()));
    // Still a folder under the same name: it was neither moved aside nor replaced by a fresh
    // store.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

// Made with permission bits, which bind only an ordinary user. A read-only folder is played from
// memory even when the store's journal files are there to be written: nothing else could be saved.
TEST(SettingsStoreTest, AReadOnlyFileOrFolderKeepsItsValuesReadable) {
    test::AsOrdinaryUser([] {
        using std::filesystem::perms;
        // One way of being unable to write: which of the two is made read-only, and whether the
        // journal files from the first store stay beside the file.
        struct Case {
            const char* name;
            bool folderReadOnly;
            bool journalFilesThere;
        };
        const Case cases[] = {
            {"read-only file", false, true},
            {"read-only folder holding the journal files", true, true},
            {"read-only folder without them, as an earlier release left it", true, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            test::TempDir dir;
            auto file = dir.path() / "settings.db";
            // This temporary store saves "12" and, on closing, leaves the journal files that two
            // of the three cases rely on.
            engine::SettingsStore::Open(file)->SetString("Level", "12");
            if (!c.journalFilesThere) {
                // Must come before the permissions change, since a read-only folder does not let
                // its entries be removed.
                for (const char* suffix : {"-wal", "-shm"}) {
                    std::filesystem::remove(file.string() + suffix);
                }
            }
            // The folder keeps its execute bit, because without it the file inside could not even
            // be reached for reading. The call replaces all permission bits, so the ones given are
            // the only ones left.
            std::filesystem::permissions(
                c.folderReadOnly ? dir.path() : file,
                c.folderReadOnly ? perms::owner_read | perms::owner_exec : perms::owner_read);
            engine::LogCapture log;
            {
                auto store = engine::SettingsStore::Open(file);
                ASSERT_TRUE(store);
                EXPECT_FALSE(store->KeepsProgress());
                EXPECT_EQ(store->GetString("Level"), "12");
                store->SetString("Level", "13");
                EXPECT_EQ(store->GetString("Level"), "13");
                // One error covers both the opening and the write after it.
                EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
            }
            // Checked while the permissions still hold: "13" lived in the closed store's memory
            // only.
            EXPECT_EQ(engine::SettingsStore::Open(file)->GetString("Level"), "12") << "nothing was written";
            // Write permission comes back before the temporary folder ends, because files cannot
            // be removed from a folder that is read-only.
            std::filesystem::permissions(dir.path(), perms::owner_all);
            std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
        }
    });
}

// Nothing of it can be read nor set aside: the run plays from defaults in memory.
TEST(SettingsStoreTest, AReadOnlyFileLaidOutAnotherWayIsPlayedFromDefaults) {
    test::AsOrdinaryUser([] {
        test::TempDir dir;
        auto file = dir.path() / "settings.db";
        WriteBytes(file, LaidOutAs(dir.path(), kIndexNamedLikeTheTable));
        // A writable file with this same layout is set aside as damaged in an earlier test; the
        // missing write permission is what leads to play from memory here.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        engine::LogCapture log;
        auto store = engine::SettingsStore::Open(file);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->KeepsProgress());
        // The caller's default is the only possible source of 7. The steps after it show that
        // writing, reading back and deleting still work with nothing taken from the file.
        EXPECT_EQ(store->GetInt("Coin", 7), 7);
        store->SetInt("Coin", 8);
        EXPECT_EQ(store->GetInt("Coin", 7), 8);
        store->DeleteKey("Coin");
        EXPECT_FALSE(store->HasKey("Coin"));
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    });
}

}  // namespace
