#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The game's key-value settings: integer and string entries on SQLite (WAL). Every write is
/// durable when the call returns; an absent key reads as the caller's default.
class SettingsStore {
  public:
    /// Opens (creating) the store file; null with an error logged when it cannot be opened.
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

    /// The store the game reads and writes; set by the app or the test harness.
    static SettingsStore& Current();
    static void SetCurrent(SettingsStore* store);
    static bool HasCurrent();

  private:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    explicit SettingsStore(sqlite3* db);
    void Prepare();
    void Write(const std::string& key, Kind kind, const std::string& text, double number);
    bool Read(const std::string& key, Kind& kind, std::string& text, double& number) const;
    void Exec(const char* sql);

    sqlite3* db_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace engine
