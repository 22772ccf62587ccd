#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The game's key-value settings: integer and string entries on SQLite (WAL); an absent key reads
/// as the caller's default. Writes gather in one open transaction and become durable together at
/// Commit (one sync to disk), so a burst of writes during play costs no disk stall; the game commits
/// at the moments whose loss a player would notice (a level's result, a purchase, a switch, pause,
/// quit, focus loss). Closing the store commits too; a killed process loses only what was not
/// committed.
///
/// A store file that is damaged (not a database, failing its integrity check, or of another
/// layout) is kept aside as "<file>.damaged-N", never deleted, and a fresh store takes its place.
/// A store that cannot be written (read-only file or folder, locked by another process beyond a
/// bounded wait, a write failing later) is copied into memory as far as it can be read, and the game
/// plays on from there: KeepsProgress() turns false and Notice() says why. Each of these is logged
/// once, with the path.
///
/// A value read or written once is served from memory for the rest of the connection (the game reads
/// some at every piece it eats): the store is the one player's, and a value another process writes
/// while it is open is seen at the next open.
class SettingsStore {
  public:
    /// Opens (creating) the store file; see above for a file that cannot be used as it is.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<SettingsStore> InMemory();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// False once writes no longer reach the file: the player's progress is not being kept.
    bool KeepsProgress() const { return notice_.empty(); }
    /// Why progress is not being kept, naming the file; empty while it is.
    const std::string& Notice() const { return notice_; }

    /// Makes every write so far durable; does nothing when nothing was written since the last one.
    void Commit();
    /// Called after each durable commit: the one place where a platform can follow up (a browser
    /// build flushes its file system there).
    void SetCommitListener(std::function<void()> listener);

    /// The store the game reads and writes; set by the app or the test harness.
    static SettingsStore& Current();
    static void SetCurrent(SettingsStore* store);
    static bool HasCurrent();

    /// How long a statement waits for another process's lock before it fails.
    static constexpr int kBusyTimeoutMilliseconds = 2000;

  private:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    /// Why a file could not be used: damaged ones are set aside, the rest are played from memory.
    struct Refusal {
        bool damaged;
        std::string why;
    };
    /// What the file holds for a key, as this connection last read or wrote it.
    struct Entry {
        bool present = false;
        Kind kind = Kind::Int;
        double number = 0;
        std::string text;
    };

    SettingsStore(sqlite3* db, std::filesystem::path file);
    static std::unique_ptr<SettingsStore> OpenFresh(const std::filesystem::path& file, Refusal& refusal);
    static std::unique_ptr<SettingsStore> OpenUnsaved(const std::filesystem::path& file,
                                                      const std::string& why);
    static std::filesystem::path SetAside(const std::filesystem::path& file);
    std::optional<Refusal> CheckUsable();
    /// Lays out a file that does not hold the store's table yet; `empty` tells whether it held nothing.
    std::optional<Refusal> LayOut(bool& empty);
    bool FolderTakesNewFiles() const;
    /// The journal's files stay from one run to the next, empty after a close.
    void KeepJournalFiles();
    /// Makes the file's own bytes durable: the journal's commits are lost without them.
    std::optional<Refusal> SyncFile();
    std::optional<Refusal> Run(const char* sql, std::string* firstRow = nullptr);
    /// Runs each in turn up to the first that is refused.
    std::optional<Refusal> RunAll(std::initializer_list<const char*> statements);
    std::optional<Refusal> Refused(int code) const;
    /// Prepares the write; true when the table is laid out as the store's own.
    bool Prepare();
    /// Remembers every entry of the file; a key it does not hold then reads as absent without a look.
    std::optional<Refusal> ReadAll();
    /// The entry a row holds in its columns from `kindColumn` on: kind, number, text.
    static Entry EntryAt(sqlite3_stmt* row, int kindColumn);
    void Finalize();
    void CopyFrom(sqlite3* source);
    void StopKeepingProgress(const std::string& why);
    bool LayOutInMemory();
    void Write(const std::string& key, Kind kind, const std::string& text, double number);
    bool StepWrite(sqlite3_stmt* statement, std::string& error);
    /// The key's entry, from memory once it has been read or written; null when it cannot be read.
    const Entry* Find(const std::string& key) const;
    bool Read(const std::string& key, Entry& entry) const;
    void Exec(const char* sql);
    /// Opens the transaction that gathers writes until the next Commit.
    void BeginBatch();

    sqlite3* db_;
    std::filesystem::path file_;
    std::string notice_;
    mutable bool readFailureLogged_ = false;
    mutable std::unordered_map<std::string, Entry> cache_;
    /// True while cache_ holds every entry of the file, so that a key it lacks is absent.
    mutable bool cacheComplete_ = false;
    mutable sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::function<void()> commitListener_;
};

}  // namespace engine
