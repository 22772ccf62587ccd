#include "engine/data/SettingsStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
SettingsStore* g_current = nullptr;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Log::Error("cannot open the settings store " + file.string() + ": " +
                   (db ? sqlite3_errmsg(db) : "?"));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SettingsStore> store(new SettingsStore(db));
    store->Exec("PRAGMA journal_mode=WAL");
    store->Exec("PRAGMA synchronous=FULL");
    store->Prepare();
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::unique_ptr<SettingsStore> store(new SettingsStore(db));
    store->Prepare();
    return store;
}

SettingsStore::SettingsStore(sqlite3* db) : db_(db) {}

SettingsStore::~SettingsStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
    if (g_current == this) {
        g_current = nullptr;
    }
}

void SettingsStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("settings store: ") + (err ? err : "?"));
        sqlite3_free(err);
    }
}

void SettingsStore::Prepare() {
    Exec(
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
        "number REAL, text TEXT)");
    sqlite3_prepare_v2(db_, "SELECT kind, number, text FROM settings WHERE key = ?1", -1, &select_, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO settings (key, kind, number, text) VALUES (?1, ?2, ?3, ?4) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, number = excluded.number, "
                       "text = excluded.text",
                       -1, &upsert_, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &delete_, nullptr);
}

void SettingsStore::Write(const std::string& key, Kind kind, const std::string& text, double number) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    sqlite3_bind_double(upsert_, 3, number);
    sqlite3_bind_text(upsert_, 4, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        Log::Error("settings store: cannot write \"" + key + "\": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(upsert_);
}

bool SettingsStore::Read(const std::string& key, Kind& kind, std::string& text, double& number) const {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    if (sqlite3_step(select_) == SQLITE_ROW) {
        found = true;
        kind = static_cast<Kind>(sqlite3_column_int(select_, 0));
        number = sqlite3_column_double(select_, 1);
        const unsigned char* t = sqlite3_column_text(select_, 2);
        int n = sqlite3_column_bytes(select_, 2);
        text.assign(t != nullptr ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
    }
    sqlite3_reset(select_);
    return found;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    Kind kind;
    std::string text;
    double number = 0;
    if (!Read(key, kind, text, number) || kind != Kind::Int) {
        return defaultValue;
    }
    return static_cast<int>(number);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Write(key, Kind::Int, "", value);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    Kind kind;
    std::string text;
    double number = 0;
    if (!Read(key, kind, text, number) || kind != Kind::Float) {
        return defaultValue;
    }
    return static_cast<float>(number);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Write(key, Kind::Float, "", value);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    Kind kind;
    std::string text;
    double number = 0;
    if (!Read(key, kind, text, number) || kind != Kind::String) {
        return defaultValue;
    }
    return text;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, Kind::String, value, 0);
}

bool SettingsStore::HasKey(const std::string& key) const {
    Kind kind;
    std::string text;
    double number = 0;
    return Read(key, kind, text, number);
}

void SettingsStore::DeleteKey(const std::string& key) {
    sqlite3_reset(delete_);
    sqlite3_bind_text(delete_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(delete_);
    sqlite3_reset(delete_);
}

void SettingsStore::DeleteAll() {
    Exec("DELETE FROM settings");
}

SettingsStore& SettingsStore::Current() {
    if (g_current == nullptr) {
        // A process that never opened a store (a tool, a test) still gets working settings.
        static std::unique_ptr<SettingsStore> fallback = InMemory();
        g_current = fallback.get();
    }
    return *g_current;
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    g_current = store;
}
bool SettingsStore::HasCurrent() {
    return g_current != nullptr;
}

}  // namespace engine
