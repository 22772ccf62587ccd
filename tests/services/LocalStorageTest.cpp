// Encrypted local storage. The ciphertexts below were made with the openssl command-line tool
// (openssl enc -aes-256-ecb -K <hex of the default key text> -nosalt | base64), not with our code,
// so these tests pin the file format to standard AES-256-ECB / PKCS#7 / Base64.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "ServicesTestSupport.h"
#include "services/ZentikUtil.h"
#include "support/Harness.h"
#include "support/NeedsFork.h"
#include "support/OrdinaryUser.h"

namespace {

using services_test::kBom;
using services_test::ReadBytes;
using services_test::WriteBytes;
using zentik::ZentikUtil;

// The JSON is 13 bytes, which PKCS#7 pads to one 16-byte AES block, hence 24 Base64 characters.
constexpr const char* kTrueFile = "K3ZI0NNuT1x7ZWEhu6wJ5Q==";  // {"data":true}

ZentikUtil& util() {
    return ZentikUtil::Instance();
}

// Repeats the storage's naming rule: key "count" lives in ls_count.json. RemoveFile and
// ReadFromPersistentData take that file name, while GetItem and SetItem take the bare key.
std::filesystem::path StorageFile(const test::Harness& h, const std::string& key) {
    return h.dataDir() / ("ls_" + key + ".json");
}

/// A plain record stored as itself (no {"data": ...} wrapper).
struct Progress {
    int stars = 0;
    std::string name;
    // Names the fields for whatever visitor is passed in; the call on f must return something
    // callable again for the chain to work. A field left out here would not be stored.
    template <class F>
    void Reflect(F& f) {
        f("stars", stars)("name", name);
    }
};

// A miss is not just answered with the default: the default is also written at once, so a plain
// read can create a file.
TEST(LocalStorageTest, FirstReadOfAKeyStoresTheDefaultAsTheKnownCiphertext) {
    test::Harness h;
    EXPECT_TRUE(util().GetItem("sound_switch", true));
    EXPECT_EQ(ReadBytes(StorageFile(h, "sound_switch")), std::string(kBom) + kTrueFile);
}

struct KnownFile {
    const char* json;
    const char* base64;
};

// Both directions: our writes give exactly these bytes, and these bytes read back as the value.
TEST(LocalStorageTest, TypedValuesMatchTheOpensslVectorsBothWays) {
    // The texts cover different block counts: {"data":7} is 10 bytes and fills one block, the
    // Chinese text is 17 bytes and needs two, and the long one is 47 bytes and needs three with a
    // single byte of padding.
    test::Harness h;
    util().SetItem("count", 7);
    util().SetItem("empty", std::string());
    util().SetItem("chinese", "声音");
    util().SetItem("long", "abcdefghijklmnopqrstuvwxyz0123456789");
    util().SetItem("flag", false);
    const std::pair<const char*, KnownFile> expected[] = {
        {"count", {R"({"data":7})", "4qLghHyxCQOpUoV3pS3xrA=="}},
        {"empty", {R"({"data":""})", "lTNfcmIt6vDNIBjjBnL6Qg=="}},
        {"chinese", {R"({"data":"声音"})", "wjbAOl1fmY6nJthQUU3bi4CumIs98yyQ+WVwYAwTBtI="}},
        {"long",
         {R"({"data":"abcdefghijklmnopqrstuvwxyz0123456789"})",
          "tYiO/8iFFKmd6nQKTP0t5eJPFFAaRi2eTT4dJUd7Het9UYuxyBt+Z/ytXM4l/COw"}},
        {"flag", {R"({"data":false})", "RZMrzCBOQsnkJE6Ug0Y/6A=="}},
    };
    for (const auto& [key, file] : expected) {
        EXPECT_EQ(ReadBytes(StorageFile(h, key)), std::string(kBom) + file.base64) << file.json;
    }

    // Fresh keys, so the cache cannot answer and the planted bytes must be decrypted. The last
    // file has no byte order mark: writes put one in front, but reads accept a file without it.
    WriteBytes(StorageFile(h, "r_count"), std::string(kBom) + "4qLghHyxCQOpUoV3pS3xrA==");
    WriteBytes(StorageFile(h, "r_chinese"),
               std::string(kBom) + "wjbAOl1fmY6nJthQUU3bi4CumIs98yyQ+WVwYAwTBtI=");
    WriteBytes(StorageFile(h, "r_double"), std::string(kBom) + "Q1jdNyzvBEW5cTN6qKd7dA==");  // {"data":2.5}
    WriteBytes(StorageFile(h, "r_no_bom"), "RcCEE0YKn424aYQlb2siRw==");                      // {"data":"old"}
    EXPECT_EQ(util().GetItem("r_count", 0), 7);
    EXPECT_EQ(util().GetItem("r_chinese", ""), "声音");
    EXPECT_EQ(util().GetItem("r_double", 0.0), 2.5);
    EXPECT_EQ(util().GetItem("r_no_bom", ""), "old");
    EXPECT_FALSE(h.log().HasErrors());
}

// SetItem on a key that is not cached changes the file alone; the first GetItem is what fills the
// cache, and from then on the cache wins over the file.
TEST(LocalStorageTest, SetOnANeverReadKeyIsReadBackFromTheFile) {
    test::Harness h;
    util().SetItem("name", "first");
    // A key not cached is not added by SetItem, so this read goes to the file.
    WriteBytes(StorageFile(h, "name"), std::string(kBom) + "RcCEE0YKn424aYQlb2siRw==");  // {"data":"old"}
    EXPECT_EQ(util().GetItem("name", "default"), "old");
    // From now on the key is cached: the file is not read again.
    WriteBytes(StorageFile(h, "name"), std::string(kBom) + "4X245tmhGx+qG/yQ68IHyg==");  // {"data":"yes"}
    EXPECT_EQ(util().GetItem("name", "default"), "old");
}

TEST(LocalStorageTest, SetOnACachedKeyUpdatesCacheAndFile) {
    test::Harness h;
    EXPECT_TRUE(util().GetItem("flag", true));
    util().SetItem("flag", false);
    // The default passed here is the opposite of the stored value, so falling back to it would
    // show.
    EXPECT_FALSE(util().GetItem("flag", true));
    EXPECT_EQ(ReadBytes(StorageFile(h, "flag")), std::string(kBom) + "RZMrzCBOQsnkJE6Ug0Y/6A==");
}

TEST(LocalStorageTest, ShorterTextOverLongerLeavesNothingOfTheOld) {
    test::Harness h;
    // The first text makes 511 bytes of JSON, so 512 encrypted and 684 characters of Base64; the
    // second needs 24. Bytes left over from the first would make the comparison below fail.
    util().SetItem("text", std::string(500, 'x'));
    util().SetItem("text", std::string());
    EXPECT_EQ(ReadBytes(StorageFile(h, "text")), std::string(kBom) + "lTNfcmIt6vDNIBjjBnL6Qg==");
    // Nothing but the file itself is left in the folder (no temporary).
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(h.dataDir())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(LocalStorageTest, RemoveFileOfACachedKeyKeepsTheCachedValueForThisRunOnly) {
    GRIDEATER_SKIP_WITHOUT_FORK();
    test::Harness h;
    // The child is this run; the parent, whose cache never saw the key, plays the next run.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        util().SetItem("level_name", "castle");
        // This read is needed to bring the key into the child's cache, since SetItem alone does
        // not add it.
        bool ok = util().GetItem("level_name", "none") == "castle";
        util().RemoveFile("ls_level_name.json");
        ok = ok && !std::filesystem::exists(StorageFile(h, "level_name"));
        ok = ok && util().GetItem("level_name", "none") == "castle";
        // _exit ends the child without running the destructors of the harness it shares with the
        // parent, or the rest of the test run. The outcome travels back as the exit status.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the removing run misbehaved";
    // With the file gone the parent gets its default, and that read stores the default, which is
    // why the file exists again afterwards.
    EXPECT_EQ(util().GetItem("level_name", "none"), "none");
    EXPECT_TRUE(std::filesystem::exists(StorageFile(h, "level_name")));
}

// A platform that keeps a copy of the data folder elsewhere hears of each change to it, and of no read.
TEST(LocalStorageTest, EachChangeToTheDataFolderIsToldToThePlatform) {
    test::Harness h;
    struct Step {
        const char* name;
        std::function<void()> run;
        bool changes;
    };
    // The order matters: the first step caches the key, so the third is answered without touching
    // the folder, and the last needs the file the earlier ones made.
    const Step steps[] = {
        {"a first read stores the default", [] { util().GetItem("count", 1); }, true},
        {"a write", [] { util().SetItem("count", 2); }, true},
        {"a cached read", [] { util().GetItem("count", 1); }, false},
        {"a removal", [] { util().RemoveFile("ls_count.json"); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        int before = h.platform().persistentDataChanges();
        step.run();
        // Compares with the count before the step, so a change may be reported more than once, but
        // a cached read must not be reported at all.
        EXPECT_EQ(h.platform().persistentDataChanges() > before, step.changes);
    }
}

// Removing what is not there leaves a message in the log below error level and does not throw.
TEST(LocalStorageTest, RemoveFileOfAMissingFileOnlyLogs) {
    test::Harness h;
    util().RemoveFile("ls_nothing.json");
    EXPECT_TRUE(h.log().Contains("File ls_nothing.json is not Exist in " + h.dataDir().string() + "!"));
    EXPECT_FALSE(h.log().HasErrors());
}

TEST(LocalStorageTest, ARecordIsTheSharedCachedObjectAndIsStoredWithoutWrapper) {
    test::Harness h;
    auto first = util().GetItem("progress", std::make_shared<Progress>(Progress{3, "a"}));
    auto second = util().GetItem("progress", std::make_shared<Progress>());
    // Compares the pointers, not the contents: the second default is dropped and the caller
    // receives the very object cached by the first read.
    EXPECT_EQ(first, second);
    std::string stored = ReadBytes(StorageFile(h, "progress"));

    first->stars = 9;  // changes what later reads return, but not the file
    EXPECT_EQ(util().GetItem("progress", std::make_shared<Progress>())->stars, 9);
    EXPECT_EQ(ReadBytes(StorageFile(h, "progress")), stored);
    // ReadFromPersistentData goes past the cache to the file, so it still sees 3 while the cached
    // object says 9.
    EXPECT_EQ(util().ReadFromPersistentData<Progress>("ls_progress.json").stars, 3);

    // Passing the cached object itself back to SetItem is how a change made in place reaches the
    // file.
    util().SetItem("progress", first);
    Progress reread = util().ReadFromPersistentData<Progress>("ls_progress.json");
    EXPECT_EQ(reread.stars, 9);
    EXPECT_EQ(reread.name, "a");
}

// The cached value keeps the type of the first read. An int asked for as bool throws instead of
// being converted, so callers must use one type for a key.
TEST(LocalStorageTest, OneKeyWithTwoTypesIsATypeError) {
    test::Harness h;
    util().GetItem("mixed", 1);
    EXPECT_THROW(util().GetItem("mixed", true), std::bad_any_cast);
}

TEST(LocalStorageTest, AKeyWithAPathSeparatorIsRefused) {
    test::Harness h;
    // Joined to the folder unchecked, this key would give ls_/../../escape.json, which resolves to
    // escape.json beside the data folder; the last check looks there.
    EXPECT_THROW(util().SetItem("/../../escape", 1), std::invalid_argument);
    EXPECT_THROW(util().GetItem("a\\b", 1), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(h.dataDir().parent_path() / "escape.json"));
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    // A piece of the expected error message, which tells at which stage the read failed.
    const char* why;
};

// A file we cannot read back: logged with its name, kept aside byte for byte, read as missing.
TEST(LocalStorageTest, ADamagedFileIsLoggedKeptAsideAndReadAsTheDefault) {
    // The cases fail at successive stages. "truncated" is valid Base64 but holds 12 bytes, not a
    // multiple of 16; "empty" has no block at all, while even an empty text encrypts to one;
    // "wrong_kind" decrypts and parses, but holds a string where a bool is wanted.
    const DamagedCase cases[] = {
        {"not_base64", std::string(kBom) + "@@@@", "not Base64"},
        {"truncated", std::string(kBom) + "K3ZI0NNuT1x7ZWEh", "whole number of AES blocks"},
        {"empty", "", "whole number of AES blocks"},
        {"other_key", std::string(kBom) + "iD2FiLSOFcAKwGxby12QSQ==", "does not decrypt"},  // key "0"×32
        {"not_json", std::string(kBom) + "vk03tt5FYiYczrdS5D5tgg==", "syntax error"},       // hello
        {"wrong_kind", std::string(kBom) + "4X245tmhGx+qG/yQ68IHyg==", "expected true or false"},
    };
    test::Harness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log here lets the count of one error below apply to this case alone.
        h.log().Clear();
        auto file = StorageFile(h, c.name);
        WriteBytes(file, c.bytes);

        EXPECT_TRUE(util().GetItem(c.name, true));

        auto errors = h.log().Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
        EXPECT_EQ(ReadBytes(file.string() + ".damaged"), c.bytes);
        // Once the damaged bytes are set aside, the default is stored under the original name, so
        // the next read finds a good file.
        EXPECT_EQ(ReadBytes(file), std::string(kBom) + kTrueFile);
    }
}

TEST(LocalStorageTest, ASecondDamagedCopyDoesNotOverwriteTheFirst) {
    test::Harness h;
    auto file = StorageFile(h, "twice");
    WriteBytes(file.string() + ".damaged", "first");
    WriteBytes(file, "second");
    // "second" has six characters, not a whole number of Base64 groups, so it counts as damaged.
    // The result is then a default-made record whose data is 0.
    EXPECT_EQ(util().ReadFromPersistentData<ZentikUtil::LocalStorageTypeData<int>>("ls_twice.json").data, 0);
    EXPECT_EQ(ReadBytes(file.string() + ".damaged"), "first");
    // The first free name is taken: with .damaged in use, the copy goes to .damaged-1, and the
    // earlier evidence stays.
    EXPECT_EQ(ReadBytes(file.string() + ".damaged-1"), "second");
}

struct FileSystemFault {
    const char* name;
    std::string key;
    std::function<void(const std::filesystem::path& file)> make;
    bool writable;  // a write may replace what stands there
};

// Faults of the file system itself: each is logged naming the file, the default is used and the game
// goes on; where the write fails too, the cache keeps what the file holds.
TEST(LocalStorageTest, FileSystemFaultsAreLoggedAndTheGameGoesOn) {
    // The link names itself, so opening it cannot end. The long key makes a name of 308 bytes,
    // beyond the 255 that common file systems allow.
    const FileSystemFault faults[] = {
        {"a folder stands at the file", "folder",
         [](const auto& file) { std::filesystem::create_directory(file); }, false},
        {"the file is a symbolic link loop", "loop",
         [](const auto& file) { std::filesystem::create_symlink(file.filename(), file); }, true},
        {"the file name is too long", std::string(300, 'k'), [](const auto&) {}, false},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        test::Harness h;
        auto file = StorageFile(h, fault.key);
        fault.make(file);
        std::error_code ec;
        // symlink_status looks at the link itself, where status would follow the loop. The
        // error_code form keeps the over-long name from throwing in the test.
        auto before = std::filesystem::symlink_status(file, ec).type();

        EXPECT_EQ(util().GetItem(fault.key, 5), 5);
        util().SetItem(fault.key, 6);
        // After a failed write the cache must not run ahead of the file: it stays at 5 and does
        // not take the 6 that was never stored.
        EXPECT_EQ(util().GetItem(fault.key, 5), fault.writable ? 6 : 5);

        auto errors = h.log().Messages(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        for (const auto& error : errors) {
            EXPECT_NE(error.find(file.filename().string()), std::string::npos) << error;
        }
        if (!fault.writable) {
            // A failed write must leave the obstacle as it was; the folder, for example, is still
            // a folder.
            EXPECT_EQ(std::filesystem::symlink_status(file, ec).type(), before);
        }
    }
}

TEST(LocalStorageTest, AFolderNotYetMadeIsMadeByTheFirstWrite) {
    test::Harness h;
    auto folder = h.dataDir() / "not" / "yet";
    platform::HeadlessPlatform fresh(folder, test::SourceDir() / "resources" / "StreamingAssets");
    engine::Platform::SetCurrent(&fresh);
    // The key has not been read, so this value goes to the file alone, and the read below proves
    // that both missing folder levels were made.
    util().SetItem("made", 7);
    EXPECT_EQ(util().ReadFromPersistentData<ZentikUtil::LocalStorageTypeData<int>>("ls_made.json").data, 7);
    // SetCurrent was given the address of a local object, which is destroyed before the harness,
    // so the harness's platform has to be put back before the test ends.
    engine::Platform::SetCurrent(&h.platform());
    EXPECT_TRUE(h.log().Messages(engine::LogLevel::Error).empty());
}

TEST(LocalStorageTest, AFolderThatCannotBeWrittenIsLoggedAndKeepsTheCache) {
    test::Harness h;
    auto blocker = h.dataDir() / "blocked";
    // An ordinary file stands where the data folder should be, so neither a folder nor a file can
    // be created at or under that path.
    WriteBytes(blocker, "a file where the folder should be");
    platform::HeadlessPlatform blocked(blocker, test::SourceDir() / "resources" / "StreamingAssets");
    engine::Platform::SetCurrent(&blocked);
    EXPECT_EQ(util().GetItem("any", 1), 1);
    util().SetItem("any", 2);
    // The refused write of 2 leaves 1 in force, so what the game sees does not depend on a value
    // that would be lost at the next start.
    EXPECT_EQ(util().GetItem("any", 1), 1);
    engine::Platform::SetCurrent(&h.platform());
    EXPECT_TRUE(h.log().Contains((blocker / "ls_any.json").string()));
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

// An unreadable file and a read-only folder, made with permission bits, which bind only an ordinary user.
TEST(LocalStorageTest, PermissionFaultsAreLoggedAndNothingStoredIsLost) {
    test::AsOrdinaryUser([] {
        test::Harness h;
        auto unreadable = StorageFile(h, "unreadable");
        WriteBytes(unreadable, std::string(kBom) + "4qLghHyxCQOpUoV3pS3xrA==");
        std::filesystem::permissions(unreadable, std::filesystem::perms::none);
        // The file holds 7, but the default is returned. Unlike a damaged file, one that cannot be
        // opened is neither moved aside nor replaced by the default, as the byte comparison below
        // shows.
        EXPECT_EQ(util().GetItem("unreadable", 1), 1);
        EXPECT_TRUE(h.log().Contains(unreadable.string()));
        std::filesystem::permissions(unreadable, std::filesystem::perms::owner_read);
        EXPECT_EQ(ReadBytes(unreadable), std::string(kBom) + "4qLghHyxCQOpUoV3pS3xrA==");

        util().SetItem("count", 7);
        // Without the write bit no entry in the folder can be created or replaced, though the file
        // itself could still be opened for writing. Expecting the old 7 below therefore also pins
        // that SetItem does not overwrite the file in place.
        std::filesystem::permissions(h.dataDir(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        util().SetItem("count", 8);
        std::filesystem::permissions(h.dataDir(), std::filesystem::perms::owner_all);
        EXPECT_TRUE(h.log().Contains(StorageFile(h, "count").string()));
        EXPECT_EQ(ReadBytes(StorageFile(h, "count")), std::string(kBom) + "4qLghHyxCQOpUoV3pS3xrA==");
    });
}

// A value the file format cannot hold is refused before anything changes: cache and file keep the
// old value, and the error names the key and why.
TEST(LocalStorageTest, AValueTheFileCannotHoldIsRefusedBeforeAnythingChanges) {
    test::Harness h;
    // These reads cache both keys and store both files, giving the refused writes something to
    // damage.
    EXPECT_EQ(util().GetItem("ratio", 2.5), 2.5);
    EXPECT_EQ(util().GetItem("title", std::string("old")), "old");
    std::string ratioFile = ReadBytes(StorageFile(h, "ratio"));
    std::string titleFile = ReadBytes(StorageFile(h, "title"));

    // JSON has no notation for infinity or NaN, so both are turned away before any text is made.
    util().SetItem("ratio", std::numeric_limits<double>::infinity());
    util().SetItem("ratio", std::numeric_limits<double>::quiet_NaN());
    util().SetItem("title", std::string("bad \xff\xfe text"));
    // 0xE5 opens a three-byte character, but one continuation byte follows: a text cut in the
    // middle of a character is refused like one with impossible bytes.
    util().SetItem("title", std::string("cut \xe5\xa3"));
    util().SetItem("fresh", std::numeric_limits<double>::infinity());

    EXPECT_EQ(util().GetItem("ratio", 0.0), 2.5);
    EXPECT_EQ(util().GetItem("title", std::string()), "old");
    EXPECT_EQ(ReadBytes(StorageFile(h, "ratio")), ratioFile);
    EXPECT_EQ(ReadBytes(StorageFile(h, "title")), titleFile);
    // A refused value for a new key must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(StorageFile(h, "fresh")));
    auto errors = h.log().Messages(engine::LogLevel::Error);
    // One error for each refused write, in call order: 0 and 1 are for ratio, 2 and 3 for title, 4
    // for fresh.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("\"ratio\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("finite"), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("\"title\""), std::string::npos) << errors[2];
    EXPECT_NE(errors[2].find("UTF-8"), std::string::npos) << errors[2];
}

// TemporaryWriter reads the process id from the end of the name. The key may be empty or may
// itself look like a temporary, in which case the last suffix counts. Up to nine digits are
// accepted, which always fit an int; ten are refused even where the number would fit.
TEST(LocalStorageTest, OnlyAStorageTemporaryNamesItsWriter) {
    const struct {
        const char* name;
        std::optional<int> writer;
    } cases[] = {
        {"ls_level.json.tmp4242", 4242},
        {"ls_.json.tmp7", 7},
        {"ls_a.json.tmp1.json.tmp5", 5},
        {"ls_a.json.tmp123456789", 123456789},
        {"ls_a.json.tmp1234567890", std::nullopt},
        {"ls_a.json.tmp", std::nullopt},
        {"ls_a.json.tmpx1", std::nullopt},
        {"ls.json.tmp1", std::nullopt},
        {"notes.json.tmp1", std::nullopt},
        {"ls_level.json", std::nullopt},
        {"ls_.json.tm1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zentik::ZentikUtil::TemporaryWriter(c.name), c.writer) << c.name;
    }
}

TEST(LocalStorageTest, StaleTemporariesOfEndedRunsAreRemovedAtStart) {
    GRIDEATER_SKIP_WITHOUT_FORK();
    test::Harness h;
    pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    // Reaping the child matters: until then its process id still exists as a zombie, and its
    // temporary could pass for one in use.
    waitpid(ended, nullptr, 0);
    auto stale = h.dataDir() / ("ls_level.json.tmp" + std::to_string(ended));
    // The name lacks the ls_ prefix, so it has no writer in the sense of TemporaryWriter and must
    // be left alone.
    auto foreign = h.dataDir() / "notes.json.tmp1";
    WriteBytes(stale, "half written");
    WriteBytes(foreign, "not ours");
    // The harness is already set up when the files are planted, so this first use of the storage
    // is what triggers the cleaning, even though it asks for a different key.
    util().GetItem("sound_switch", true);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

}  // namespace
