/*
 * Keeps values and records as encrypted text in the private data folder, reads shipped files as
 * they are, and sweeps away temporaries of ended processes. The typed item calls go straight to
 * LocalStorage; the record templates in the header turn objects into JSON and pass the text
 * through the write and read functions here, which add and strip the byte order mark around the
 * cipher. Paths are asked of the platform on every call, so a changed data folder takes effect at
 * once. Each completed write, removal or setting aside is followed by PersistentDataChanged, while
 * the last swept folder is remembered to keep the sweep to one per folder.
 */
#include "services/ZentikUtil.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "engine/data/FolderListing.h"
#include "engine/data/Resources.h"
#include "engine/platform/Platform.h"
#include "services/AtomicFile.h"
#include "services/Crypto.h"

namespace zentik {

namespace {
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// The literal's closing null is not part of the mark: sizeof gives 4, the mark is 3 bytes.
constexpr size_t kByteOrderMarkSize = sizeof(kByteOrderMark) - 1;

std::string JoinPath(const std::string& folder, const std::string& file) {
    return folder + static_cast<char>(std::filesystem::path::preferred_separator) + file;
}

/// Whether the process that owns a temporary may still be writing it.
bool MayStillWrite(pid_t writer) {
    // The signal test would find this very process alive and keep a leftover whose ended writer
    // had the same id. The answer therefore relies on no write of our own being under way during
    // the sweep.
    if (writer == ::getpid()) {
        return false;
    }
    // Signal 0 delivers nothing and only checks that the process exists. A refusal such as EPERM
    // still means a living process, so ESRCH alone counts as ended.
    return ::kill(writer, 0) == 0 || errno != ESRCH;
}
}  // namespace

ZentikUtil::~ZentikUtil() {
    LocalStorage::Forget();
}

std::string ZentikUtil::GetItem(const std::string& localStorageKey, const std::string& defaultValue) {
    return LocalStorage::GetItem(localStorageKey, defaultValue);
}
// Without this overload a string literal would pick the bool one, because pointer to bool is a
// built-in conversion and beats the one to std::string. The pointer must not be null.
std::string ZentikUtil::GetItem(const std::string& localStorageKey, const char* defaultValue) {
    return LocalStorage::GetItem(localStorageKey, std::string(defaultValue));
}
int ZentikUtil::GetItem(const std::string& localStorageKey, int defaultValue) {
    return LocalStorage::GetItem(localStorageKey, defaultValue);
}
double ZentikUtil::GetItem(const std::string& localStorageKey, double defaultValue) {
    return LocalStorage::GetItem(localStorageKey, defaultValue);
}
bool ZentikUtil::GetItem(const std::string& localStorageKey, bool defaultValue) {
    return LocalStorage::GetItem(localStorageKey, defaultValue);
}

void ZentikUtil::SetItem(const std::string& localStorageKey, const std::string& value) {
    LocalStorage::SetItem(localStorageKey, value);
}
void ZentikUtil::SetItem(const std::string& localStorageKey, const char* value) {
    LocalStorage::SetItem(localStorageKey, std::string(value));
}
void ZentikUtil::SetItem(const std::string& localStorageKey, int value) {
    LocalStorage::SetItem(localStorageKey, value);
}
void ZentikUtil::SetItem(const std::string& localStorageKey, double value) {
    LocalStorage::SetItem(localStorageKey, value);
}
void ZentikUtil::SetItem(const std::string& localStorageKey, bool value) {
    LocalStorage::SetItem(localStorageKey, value);
}

std::string ZentikUtil::persistentDataPath() const {
    return engine::Platform::Current().persistentDataPath().string();
}

std::string ZentikUtil::streamingAssetsPath() const {
    return engine::Platform::Current().streamingAssetsPath().string();
}

std::string ZentikUtil::GetFilePathOfPersistentDataPath(const std::string& filePath) const {
    return JoinPath(persistentDataPath(), filePath);
}

std::string ZentikUtil::GetFilePathOfStreamingAssetsPath(const std::string& filePath) const {
    return JoinPath(streamingAssetsPath(), filePath);
}

bool ZentikUtil::IsFileExistInPersistentDataPath(const std::string& filePath) const {
    return std::filesystem::exists(GetFilePathOfPersistentDataPath(filePath));
}

void ZentikUtil::RemoveFile(const std::string& jsonFilePath) {
    std::string full = GetFilePathOfPersistentDataPath(jsonFilePath);
    if (!std::filesystem::exists(full)) {
        engine::Log::Info("File " + jsonFilePath + " is not Exist in " + persistentDataPath() + "!");
        return;
    }
    // This form throws when the removal fails, so the platform is told of a change only after the
    // file is gone.
    std::filesystem::remove(full);
    engine::Platform::Current().PersistentDataChanged();
}

void ZentikUtil::WriteTextToPersistentData(const std::string& jsonFilePath, const std::string& json) {
    AtomicFile::Write(GetFilePathOfPersistentDataPath(jsonFilePath), Crypto::Encrypt(json, kByteOrderMark));
    engine::Platform::Current().PersistentDataChanged();
}

std::string ZentikUtil::ReadTextFromPersistentData(const std::string& jsonFilePath) {
    std::string file = AtomicFile::Read(GetFilePathOfPersistentDataPath(jsonFilePath));
    std::string_view text = file;
    // substr clamps to the text's length, so a file shorter than the mark compares unequal instead
    // of throwing. A file without the mark goes to Decrypt whole.
    if (text.substr(0, kByteOrderMarkSize) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMarkSize);
    }
    return Crypto::Decrypt(text);
}

// Called by TryReadFromPersistentData once decrypting or parsing has failed, with that failure's
// text as the reason.
void ZentikUtil::SetDamagedFileAside(const std::string& jsonFilePath, const std::string& why) {
    DamagedFile::SetAside(GetFilePathOfPersistentDataPath(jsonFilePath), why);
    engine::Platform::Current().PersistentDataChanged();
}

std::string ZentikUtil::ReadTextFromStreamAssets(const std::string& jsonFilePath) {
    // The shipped data lies in a plain folder on this platform, so the read completes at once.
    std::string url = GetFilePathOfStreamingAssetsPath(jsonFilePath);
    try {
        return AtomicFile::Read(url);
    } catch (const std::filesystem::filesystem_error&) {
        engine::Log::Error("error : " + url);
        // ReadFromStreamAssets takes empty text as "already reported" and returns a new record
        // without logging again.
        return "";
    }
}

void ZentikUtil::RemoveStaleTemporaries() {
    std::string folder = persistentDataPath();
    if (folder == m_CleanedFolder) {
        return;
    }
    // Noted before the listing, so a folder that fails to list is not tried again on each later
    // call.
    m_CleanedFolder = folder;
    // A folder that cannot be listed is reported by the first read or write in it.
    auto entries = engine::FolderListing::Read(AT_FDCWD, folder.c_str());
    if (!entries) {
        return;
    }
    for (const auto& entry : *entries) {
        std::optional<int> writer = TemporaryWriter(entry.name);
        if (writer && !MayStillWrite(*writer)) {
            std::error_code ignored;
            // The error code form keeps one file that cannot be removed, or that another process
            // removed first, from ending the sweep.
            std::filesystem::remove(JoinPath(folder, entry.name), ignored);
        }
    }
}

std::optional<int> ZentikUtil::TemporaryWriter(std::string_view fileName) {
    // By hand: a regular expression cost more to build at every start than the whole sweep.
    constexpr std::string_view kPrefix = "ls_";
    constexpr std::string_view kMark = ".json.tmp";
    // Nine digits reach at most 999999999, which fits an int, so the conversion below cannot
    // overflow and its result needs no check.
    constexpr size_t kMaxDigits = 9;
    size_t digits = 0;
    // Counts the digits at the end of the name: "ls_coin.json.tmp4711" gives 4, leaving the head
    // "ls_coin.json.tmp" and the writer 4711. A finished "ls_coin.json" gives 0 and is refused, so
    // the sweep never touches it.
    while (digits < fileName.size() && fileName[fileName.size() - 1 - digits] >= '0' &&
           fileName[fileName.size() - 1 - digits] <= '9') {
        ++digits;
    }
    std::string_view head = fileName.substr(0, fileName.size() - digits);
    if (digits == 0 || digits > kMaxDigits || head.size() < kPrefix.size() + kMark.size() ||
        !head.starts_with(kPrefix) || !head.ends_with(kMark)) {
        return std::nullopt;
    }
    int writer = 0;
    std::from_chars(fileName.data() + head.size(), fileName.data() + fileName.size(), writer);
    return writer;
}

std::string ZentikUtil::GetPathsInfo() const {
    return "streamingAssetsPath: " + streamingAssetsPath() + " persistentDataPath: " + persistentDataPath() +
           " dataPath: " + engine::Resources::Root().string() + " ";
}

}  // namespace zentik
