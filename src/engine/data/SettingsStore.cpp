#include "engine/data/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Not owned: SetCurrent stores the bare pointer, and a store that is destroyed while current
// clears it.
SettingsStore* g_current = nullptr;

// The primary key is what the upsert's ON CONFLICT(key) relies on. IF NOT EXISTS leaves an
// existing table alone even if its columns differ; Prepare is what notices that.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, number REAL, text "
    "TEXT)";

constexpr const char* kSelect = "SELECT kind, number, text FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, number, text) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, number = excluded.number, text = excluded.text";

// Extended result codes carry the primary code in their low byte, so 267 (a variant of
// SQLITE_CORRUPT) masks to 11, SQLITE_CORRUPT itself.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

/// The statement, prepared from `sql` at its first use; null when it cannot be.
sqlite3_stmt* Prepared(sqlite3* db, sqlite3_stmt*& statement, const char* sql) {
    if (statement == nullptr && db != nullptr) {
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    }
    return statement;
}

/// The store is a few pages: without this, each connection's page cache starts with a bulk allocation
/// of twenty pages, touched at once. Takes effect only before SQLite's first use in the process.
void KeepPageCacheSmall() {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    (void)configured;
}

/// "file:" form of a path, for the open flags only a URI can carry.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        // In a URI these three would start an escape, the query or the fragment. '#' is 0x23, so
        // it is written as "%23".
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789abcdef";
            uri += '%';
            uri += hex[(c >> 4) & 0xf];
            uri += hex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

/// A connection that can only read the file: plainly, or ignoring locks and journal when the folder
/// does not let even a reader in. Null when neither opens.
sqlite3* OpenForReading(const std::filesystem::path& file) {
    // The order matters: the immutable form ignores the journal and may miss recent commits, so it
    // is tried only when the normal one fails.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, SettingsStore::kBusyTimeoutMilliseconds);
            // Opening alone does not read the file; this query does, and so shows whether the
            // content can be reached.
            if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) ==
                SQLITE_OK) {
                return db;
            }
        }
        // A failed open can still hand back a handle that must be closed; closing null does
        // nothing.
        sqlite3_close(db);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    KeepPageCacheSmall();
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    Refusal refusal;
    if (auto store = OpenFresh(file, refusal)) {
        return store;
    }
    if (refusal.damaged) {
        std::filesystem::path kept = SetAside(file);
        if (kept.empty()) {
            refusal.why += "; it could not be moved aside";
        } else {
            Log::Error("settings store " + file.string() + " is damaged (" + refusal.why + "); kept as " +
                       kept.string() + ", a fresh store is started");
            if (auto store = OpenFresh(file, refusal)) {
                return store;
            }
        }
    }
    return OpenUnsaved(file, refusal.why);
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    KeepPageCacheSmall();
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::unique_ptr<SettingsStore> store(new SettingsStore(db, ":memory:"));
    store->Exec(kCreateTable);
    store->Prepare();
    store->cacheComplete_ = true;
    return store;
}

SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

// The order is fixed: Commit needs the open connection, and sqlite3_close refuses while prepared
// statements remain. Commit may call the listener, so whatever the listener refers to must outlive
// the store.
SettingsStore::~SettingsStore() {
    Commit();
    Finalize();
    sqlite3_close(db_);
    if (g_current == this) {
        g_current = nullptr;
    }
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFresh(const std::filesystem::path& file, Refusal& refusal) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        refusal = {IsDamage(rc), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns db. Returning early destroys it and closes the file, which must
    // happen before SetAside renames it, since some platforms refuse to rename an open file.
    std::unique_ptr<SettingsStore> store(new SettingsStore(db, file));
    if (auto refused = store->CheckUsable()) {
        refusal = *refused;
        return nullptr;
    }
    return store;
}

// Hands the reader to a store only so that StopKeepingProgress can copy from it and close it. With
// a null reader the store starts empty.
std::unique_ptr<SettingsStore> SettingsStore::OpenUnsaved(const std::filesystem::path& file,
                                                          const std::string& why) {
    sqlite3* reader = OpenForReading(file);
    std::unique_ptr<SettingsStore> store(new SettingsStore(reader, file));
    store->StopKeepingProgress(why + (reader == nullptr ? "; its values cannot be read either" : ""));
    return store;
}

std::filesystem::path SettingsStore::SetAside(const std::filesystem::path& file) {
    std::filesystem::path kept;
    std::error_code exists;
    // Finds the first unused number: "s.db.damaged-1", or "-2" if that exists. The check is needed
    // because rename may replace an existing target.
    for (int n = 1; kept.empty() || std::filesystem::exists(kept, exists); ++n) {
        kept = file;
        kept += ".damaged-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(file, kept, error);
    if (error) {
        return {};
    }
    // The journal belongs to the damaged file: left in place, a fresh store would replay it.
    for (const char* suffix : {"-wal", "-shm"}) {
        // The journal takes the kept file's new name, as in "s.db.damaged-1-wal", where SQLite
        // looks for it when that file is opened.
        std::filesystem::path journal = file;
        journal += suffix;
        std::filesystem::path keptJournal = kept;
        keptJournal += suffix;
        if (std::filesystem::exists(journal, exists)) {
            std::filesystem::rename(journal, keptJournal, error);
        }
    }
    return kept;
}

std::optional<SettingsStore::Refusal> SettingsStore::CheckUsable() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return Refusal{false, "the file is read-only"};
    }
    // The store's own files may all be there from an earlier run, but none of the game's other saves
    // could be made beside them: half the progress kept would be worse than none.
    if (!FolderTakesNewFiles()) {
        return Refusal{false, "its folder is read-only"};
    }
    // Looked at before anything is written, so that a damaged file is kept aside as it was found. The
    // temporary schema is never used: checked too, it would be laid out for nothing.
    std::string integrity;
    if (auto refused = Run("PRAGMA main.quick_check", &integrity)) {
        return refused;
    }
    if (integrity != "ok") {
        return Refusal{true, "integrity check: " + integrity};
    }
    // A returning player's store is laid out already: its write prepares, and it is not counted nor
    // laid out again. Its few entries are read at once, in one statement instead of one per key.
    bool empty = false;
    if (!Prepare()) {
        if (auto refused = LayOut(empty)) {
            return refused;
        }
    }
    if (empty) {
        cacheComplete_ = true;
    } else if (auto refused = ReadAll()) {
        return refused;
    }
    if (auto refused = RunAll({"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})) {
        return refused;
    }
    KeepJournalFiles();
    if (empty) {
        if (auto refused = SyncFile()) {
            return refused;
        }
    }
    // Takes the write lock once, so that a store another process holds is found now, not at a write.
    if (auto refused = RunAll({"BEGIN IMMEDIATE", "ROLLBACK"})) {
        return refused;
    }
    // Every entry is in memory now, and the file's pages are wanted again only for a write: handed
    // back, the page cache's memory (a page and more per page of the file) serves the scene that is
    // built next instead of fresh heap.
    sqlite3_db_release_memory(db_);
    return std::nullopt;
}

std::optional<SettingsStore::Refusal> SettingsStore::LayOut(bool& empty) {
    std::string objects;
    if (auto refused = Run("SELECT count(*) FROM sqlite_schema", &objects)) {
        return refused;
    }
    // An empty file holds nothing to lose: it is laid out unsynced and synced once, at the end. Its
    // journal mode goes first so that its table goes into the journal, not into a synced transaction;
    // any other file is left as it was found until it has passed as a store.
    empty = objects == "0";
    if (empty) {
        if (auto refused = RunAll({"PRAGMA synchronous=OFF", "PRAGMA journal_mode=WAL"})) {
            return refused;
        }
    }
    if (auto refused = Run(kCreateTable)) {
        // A plain error here is a clash in the schema: an index under the table's name.
        if ((sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR) {
            refused->damaged = true;
            refused->why = "not laid out as a settings store: " + refused->why;
        }
        return refused;
    }
    if (!Prepare()) {
        return Refusal{true, std::string("not laid out as a settings store: ") + sqlite3_errmsg(db_)};
    }
    return std::nullopt;
}

bool SettingsStore::FolderTakesNewFiles() const {
    std::filesystem::path folder = file_.parent_path();
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

void SettingsStore::KeepJournalFiles() {
    // Creating the journal and its index at every open and deleting them at every close was a good
    // part of a start's time. Kept, they are emptied at close instead (the journal folded into the file
    // and cut to nothing), so that a reader that ignores them still reads every value; a killed run
    // leaves them full, as it always has. A file system without the journal ignores both.
    int keep = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    Run("PRAGMA journal_size_limit=0");
}

std::optional<SettingsStore::Refusal> SettingsStore::RunAll(std::initializer_list<const char*> statements) {
    for (const char* sql : statements) {
        if (auto refused = Run(sql)) {
            return refused;
        }
    }
    return std::nullopt;
}

std::optional<SettingsStore::Refusal> SettingsStore::SyncFile() {
    // Through SQLite's own handle: closing a second descriptor of the file would drop its locks.
    sqlite3_file* handle = nullptr;
    int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &handle);
    if (rc == SQLITE_OK && handle != nullptr && handle->pMethods != nullptr) {
        rc = handle->pMethods->xSync(handle, SQLITE_SYNC_NORMAL);
    }
    if (rc != SQLITE_OK) {
        return Refusal{false, std::string("cannot sync the new store: ") + sqlite3_errstr(rc)};
    }
    return std::nullopt;
}

// Steps through all rows, since only SQLITE_DONE proves the statement completed. firstRow, if
// given, receives the first column of the first row.
std::optional<SettingsStore::Refusal> SettingsStore::Run(const char* sql, std::string* firstRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (firstRow != nullptr && firstRow->empty()) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                *firstRow = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            }
        }
    }
    std::optional<Refusal> refusal;
    if (rc != SQLITE_DONE) {
        // Taken before the finalize, while the connection still holds this statement's error.
        refusal = Refused(rc);
    }
    sqlite3_finalize(statement);
    return refusal;
}

std::optional<SettingsStore::Refusal> SettingsStore::Refused(int code) const {
    return Refusal{IsDamage(code) || IsDamage(sqlite3_errcode(db_)), sqlite3_errmsg(db_)};
}

bool SettingsStore::Prepare() {
    Finalize();
    // The upsert names every column and needs the key alone as primary key for its conflict target:
    // what a table of another layout refuses. The read and the delete then prepare too; they are left
    // to their first use.
    return sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK;
}

std::optional<SettingsStore::Refusal> SettingsStore::ReadAll() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, number, text FROM settings", -1, &all, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            const auto size = static_cast<size_t>(sqlite3_column_bytes(all, 0));
            cache_[std::string(key != nullptr ? key : "", size)] = EntryAt(all, 1);
        }
    }
    std::optional<Refusal> refusal;
    if (rc != SQLITE_DONE) {
        refusal = Refused(rc);
        cache_.clear();
    }
    sqlite3_finalize(all);
    cacheComplete_ = !refusal;
    return refusal;
}

SettingsStore::Entry SettingsStore::EntryAt(sqlite3_stmt* row, int kindColumn) {
    Entry entry;
    entry.present = true;
    entry.kind = static_cast<Kind>(sqlite3_column_int(row, kindColumn));
    entry.number = sqlite3_column_double(row, kindColumn + 1);
    const unsigned char* t = sqlite3_column_text(row, kindColumn + 2);
    int n = sqlite3_column_bytes(row, kindColumn + 2);
    entry.text.assign(t != nullptr ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
    return entry;
}

// Finalizing null does nothing and each pointer is cleared, so a repeated call is harmless.
void SettingsStore::Finalize() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

void SettingsStore::StopKeepingProgress(const std::string& why) {
    if (!notice_.empty()) {
        return;
    }
    notice_ = "settings store " + file_.string() + " cannot be written (" + why +
              "); progress is not kept after this run";
    Log::Error(notice_);
    // The copy may hold less than this connection saw: what is remembered is read from it again.
    cache_.clear();
    cacheComplete_ = false;
    sqlite3* memory = nullptr;
    sqlite3_open(":memory:", &memory);
    if (db_ != nullptr) {
        CopyFrom(memory);
    }
    Finalize();
    sqlite3_close(db_);
    db_ = memory;
    if (!LayOutInMemory()) {
        // The copy's schema will not take the table: its values are out of reach, defaults serve.
        Finalize();
        sqlite3_close(db_);
        sqlite3_open(":memory:", &db_);
        LayOutInMemory();
    }
}

bool SettingsStore::LayOutInMemory() {
    Exec(kCreateTable);
    if (Prepare()) {
        return true;
    }
    Exec("DROP TABLE settings");
    Exec(kCreateTable);
    return Prepare();
}

// Copies from db_ into memory; sqlite3_backup_init takes the destination first. The -1 asks for
// all pages in one step.
void SettingsStore::CopyFrom(sqlite3* memory) {
    // What the file holds stays readable for the rest of the run; a copy that fails leaves defaults.
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db_, "main");
    if (backup != nullptr) {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
}

// For statements whose failure is logged and does not stop the caller. SQLite allocates the
// message, so sqlite3_free releases it.
void SettingsStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error("settings store " + file_.string() + ": " + (err ? err : "?"));
        sqlite3_free(err);
    }
}

// Nonzero autocommit means no transaction is open, so the first write begins one and later writes
// join it. Plain BEGIN takes no lock yet; the first write does, and holds it until the transaction
// ends.
void SettingsStore::BeginBatch() {
    if (db_ != nullptr && sqlite3_get_autocommit(db_) != 0) {
        Exec("BEGIN");
    }
}

void SettingsStore::Commit() {
    // SQLite ends a transaction on its own after some errors; ask it rather than keep a flag.
    if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0) {
        return;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK && KeepsProgress()) {
        // What the batch wrote is still readable in this connection; the run goes on from memory.
        StopKeepingProgress(std::string("cannot commit: ") + sqlite3_errmsg(db_));
        return;
    }
    if (commitListener_) {
        commitListener_();
    }
}

// Replaces the previous listener; an empty function turns the notification off.
void SettingsStore::SetCommitListener(std::function<void()> listener) {
    commitListener_ = std::move(listener);
}

void SettingsStore::Write(const std::string& key, Kind kind, const std::string& text, double number) {
    BeginBatch();
    for (;;) {
        sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
        sqlite3_bind_double(upsert_, 3, number);
        sqlite3_bind_text(upsert_, 4, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        std::string error;
        if (StepWrite(upsert_, error)) {
            // As the file gives it back: a NaN is stored as no number, and a negative zero as zero.
            Entry& entry = cache_[key];
            entry = {true, kind, number == 0 || std::isnan(number) ? 0.0 : number, text};
            return;
        }
        if (!KeepsProgress()) {
            cache_.erase(key);
            return;
        }
        StopKeepingProgress("cannot write \"" + key + "\": " + error);
    }
}

bool SettingsStore::StepWrite(sqlite3_stmt* statement, std::string& error) {
    if (statement == nullptr) {
        error = "the store has no statement to write with";
        return false;
    }
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        error = sqlite3_errmsg(db_);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

const SettingsStore::Entry* SettingsStore::Find(const std::string& key) const {
    auto found = cache_.find(key);
    if (found != cache_.end()) {
        return &found->second;
    }
    if (cacheComplete_) {
        static const Entry absent;
        return &absent;
    }
    Entry entry;
    if (!Read(key, entry)) {
        return nullptr;
    }
    return &cache_.emplace(key, std::move(entry)).first->second;
}

bool SettingsStore::Read(const std::string& key, Entry& entry) const {
    if (Prepared(db_, select_, kSelect) == nullptr) {
        return false;
    }
    sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        entry = EntryAt(select_, 0);
    } else if (rc != SQLITE_DONE) {
        if (!readFailureLogged_) {
            readFailureLogged_ = true;
            Log::Error("settings store " + file_.string() + ": cannot read \"" + key +
                       "\": " + sqlite3_errmsg(db_) + "; defaults are used for what cannot be read");
        }
        // A failing read may have rolled back the batch that the remembered values came from.
        cache_.clear();
        cacheComplete_ = false;
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const Entry* entry = Find(key);
    if (entry == nullptr || !entry->present || entry->kind != Kind::Int || std::isnan(entry->number)) {
        return defaultValue;
    }
    // An altered store may hold any number; past the range of int it reads as the nearest end.
    return static_cast<int>(
        std::clamp(entry->number, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The number column holds a double, which represents every 32-bit int exactly.
void SettingsStore::SetInt(const std::string& key, int value) {
    Write(key, Kind::Int, "", value);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const Entry* entry = Find(key);
    if (entry == nullptr || !entry->present || entry->kind != Kind::Float) {
        return defaultValue;
    }
    return static_cast<float>(entry->number);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Write(key, Kind::Float, "", value);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Entry* entry = Find(key);
    if (entry == nullptr || !entry->present || entry->kind != Kind::String) {
        return defaultValue;
    }
    return entry->text;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, Kind::String, value, 0);
}

bool SettingsStore::HasKey(const std::string& key) const {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->present;
}

void SettingsStore::DeleteKey(const std::string& key) {
    BeginBatch();
    for (;;) {
        sqlite3_stmt* remove = Prepared(db_, delete_, "DELETE FROM settings WHERE key = ?1");
        sqlite3_bind_text(remove, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::string error;
        if (StepWrite(remove, error)) {
            cache_[key] = Entry{};
            return;
        }
        if (!KeepsProgress()) {
            cache_.erase(key);
            return;
        }
        StopKeepingProgress("cannot delete \"" + key + "\": " + error);
    }
}

void SettingsStore::DeleteAll() {
    BeginBatch();
    Exec("DELETE FROM settings");
    cache_.clear();
    // Looked up again: a delete that failed left the entries in the file.
    cacheComplete_ = false;
}

// The fallback is created once and lives until the process ends, so calls after
// SetCurrent(nullptr) return to the same one with its values.
SettingsStore& SettingsStore::Current() {
    if (g_current == nullptr) {
        // A process that never opened a store (a tool, a test) still gets working settings.
        static std::unique_ptr<SettingsStore> fallback = InMemory();
        g_current = fallback.get();
    }
    return *g_current;
}

// The caller keeps ownership and must keep the store alive while it is current.
void SettingsStore::SetCurrent(SettingsStore* store) {
    g_current = store;
}
// Also true once Current() has installed its fallback, so ask before calling Current().
bool SettingsStore::HasCurrent() {
    return g_current != nullptr;
}

}  // namespace engine
