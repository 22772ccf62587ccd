#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "framework/Singleton.h"
#include "services/CryptoError.h"
#include "services/DamagedFile.h"
#include "services/INativePopups.h"
#include "services/INativeUrl.h"
#include "services/IVibrate.h"
#include "services/RecordJson.h"
#include "services/TapEngineImpactType.h"
#include "services/TapEngineNotificationType.h"

namespace zentik {

/// The utility singleton: encrypted key-value files in the private data folder behind a process-wide
/// cache, the reader of shipped data files with a keyed cache of configuration records, and the
/// device services (switches, URL opener, vibration, reachability, pop-ups).
///
/// Storage file of key K: "ls_" + K + ".json" in the private data folder, holding the UTF-8 BOM and the
/// one-line Base64 text of the AES-256-ECB (PKCS#7) ciphertext of the record's compact JSON. Typed values
/// are wrapped as {"data": value}; records are written as themselves. Records travel as shared_ptr so that
/// every caller of GetItem holds the very object in the cache; the value's type tells a record from a
/// typed value, and one key must always be used with one type (a mismatch throws std::bad_any_cast).
///
/// A write replaces its file atomically. A storage file that cannot be decoded, decrypted or parsed is
/// logged as an error naming it, kept beside under a ".damaged" name, and read as missing (default).
///
/// The three switches (sound, music, vibration) are local-storage booleans, on by default, that send
/// their notification when they change. "_vibrate_" behind IsVibrateEnabled is a switch of its own.
class ZentikUtil : public framework::Singleton<ZentikUtil>,
                   public INativePopups,
                   public INativeUrl,
                   public IVibrate {
  public:
    template <class T>
    struct LocalStorageTypeData;

    static inline const std::string MSG_SWITCH_SOUND = "MSG_SWITCH_SOUND";
    static inline const std::string MSG_SWITCH_MUSIC = "MSG_SWITCH_MUSIC";
    static inline const std::string MSG_SWITCH_VIBRATION = "MSG_SWITCH_VIBRATION";

    /// Its storage cache goes with it (see framework::Singletons).
    ~ZentikUtil() override;

    void OnSingletonInit() override {}
    std::string SingletonName() override { return "ZentikUtil"; }

    // Device services.
    void ShowMessage(const std::string& title, const std::string& message, const std::string& ok,
                     NativeCallback callback) override;
    void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                    const std::string& no, NativeCallback callback) override;
    void ShowRateUs(const std::string& title, const std::string& message, const std::string& rate,
                    const std::string& remind, const std::string& declined, NativeCallback callback) override;
    /// Opens http and https addresses with the platform's URL opener; an empty address opens nothing
    /// and any other kind is refused with a warning.
    void OpenURL(const std::string& url) override;
    /// A short vibration of the platform's vibrator when "_vibrate_" allows it.
    void Vibrate(VibrateType typ) override;
    bool IsVibrateEnabled() override;
    /// Stores "_vibrate_"; sends nothing.
    void SetVibrateEnabled(bool isEnabled) override;

    void TapEngineNotification(TapEngineNotificationType typ);
    void TapEngineSelection();
    void TapEngineImpact(TapEngineImpactType style);
    bool IsSupportTapEngine();
    /// Whether the device reports internet reachability; nothing is sent over the network.
    bool IsNetworkReachability();

    bool SoundEnabled();
    bool MusicEnabled();
    bool VibrationEnabled();
    /// Setting a switch to its current value writes and sends nothing.
    void SetSoundEnabled(bool value);
    void SetMusicEnabled(bool value);
    void SetVibrationEnabled(bool value);

    // Local storage.

    std::string GetItem(const std::string& localStorageKey, const std::string& defaultValue);
    std::string GetItem(const std::string& localStorageKey, const char* defaultValue);
    int GetItem(const std::string& localStorageKey, int defaultValue);
    double GetItem(const std::string& localStorageKey, double defaultValue);
    bool GetItem(const std::string& localStorageKey, bool defaultValue);
    void SetItem(const std::string& localStorageKey, const std::string& value);
    void SetItem(const std::string& localStorageKey, const char* value);
    void SetItem(const std::string& localStorageKey, int value);
    void SetItem(const std::string& localStorageKey, double value);
    void SetItem(const std::string& localStorageKey, bool value);

    /// The cached record itself: changing its fields changes what later reads return, not the file.
    template <class T>
    std::shared_ptr<T> GetItem(const std::string& localStorageKey, std::shared_ptr<T> defaultValue);
    template <class T>
    void SetItem(const std::string& localStorageKey, std::shared_ptr<T> value);

    /// A damaged file is set aside (see above) and read as a new T.
    template <class T>
    T ReadFromPersistentData(const std::string& jsonFilePath);
    template <class T>
    void WriteToPersistentData(const std::string& jsonFilePath, const T& data);
    std::string GetFilePathOfPersistentDataPath(const std::string& filePath) const;
    bool IsFileExistInPersistentDataPath(const std::string& filePath) const;
    /// Deletes the file; the value cache keeps what it holds for the rest of the run.
    void RemoveFile(const std::string& jsonFilePath);

    /// Parses a shipped file. A file that cannot be read yields a new T (the reader has logged it);
    /// one that does not parse is logged as an error naming it and yields a new T too.
    template <class T>
    T ReadFromStreamAssets(const std::string& jsonFilePath);
    /// The configuration record cached under key, read from path on the first call for that key.
    template <class T>
    std::shared_ptr<T> GetConfig(const std::string& path, const std::string& key);

    std::string GetPathsInfo() const;

    /// Removes the storage temporaries that runs ended mid-write left in the data folder; the game
    /// calls it at start, and the first storage access in a folder does too.
    void RemoveStaleTemporaries();
    /// The writer's process id in the name of a storage temporary, "ls_<key>.json.tmp<pid>"; none
    /// for any other name.
    static std::optional<int> TemporaryWriter(std::string_view fileName);

  private:
    friend class framework::Singleton<ZentikUtil>;
    class LocalStorage;
    class Crypto;

    static inline const std::string KEY_VIBRATE = "_vibrate_";

    ZentikUtil() = default;
    void SetSwitch(const std::string& key, const std::string& notification, bool value);

    std::string persistentDataPath() const;
    std::string streamingAssetsPath() const;
    std::string GetFilePathOfStreamingAssetsPath(const std::string& filePath) const;
    /// The whole text of a shipped file, or "" with the error "error : " + path logged.
    std::string ReadTextFromStreamAssets(const std::string& jsonFilePath);

    /// The non-template halves of the file records: encrypt and store text; read and decrypt it
    /// (throws CryptoError for a file that is not ours).
    void WriteTextToPersistentData(const std::string& jsonFilePath, const std::string& json);
    std::string ReadTextFromPersistentData(const std::string& jsonFilePath);
    template <class T>
    std::optional<T> TryReadFromPersistentData(const std::string& jsonFilePath);
    void SetDamagedFileAside(const std::string& jsonFilePath, const std::string& why);

    template <class T>
    static std::optional<T> ParseRecord(const std::string& text, std::string& error);

    std::unordered_map<std::string, std::any> m_ConfigDataDictionary;
    std::string m_CleanedFolder;
};

}  // namespace zentik

#include "services/LocalStorage.h"
#include "services/LocalStorageTypeData.h"

namespace zentik {

template <class T>
std::shared_ptr<T> ZentikUtil::GetItem(const std::string& localStorageKey, std::shared_ptr<T> defaultValue) {
    return LocalStorage::GetItem(localStorageKey, defaultValue ? defaultValue : std::make_shared<T>());
}

template <class T>
void ZentikUtil::SetItem(const std::string& localStorageKey, std::shared_ptr<T> value) {
    LocalStorage::SetItem(localStorageKey, value ? value : std::make_shared<T>());
}

template <class T>
T ZentikUtil::ReadFromPersistentData(const std::string& jsonFilePath) {
    return TryReadFromPersistentData<T>(jsonFilePath).value_or(T{});
}

template <class T>
void ZentikUtil::WriteToPersistentData(const std::string& jsonFilePath, const T& data) {
    WriteTextToPersistentData(jsonFilePath, RecordJson::ToText(data));
}

template <class T>
std::optional<T> ZentikUtil::TryReadFromPersistentData(const std::string& jsonFilePath) {
    std::string error;
    try {
        if (std::optional<T> record = ParseRecord<T>(ReadTextFromPersistentData(jsonFilePath), error)) {
            return record;
        }
    } catch (const CryptoError& e) {
        error = e.what();
    }
    SetDamagedFileAside(jsonFilePath, error);
    return std::nullopt;
}

template <class T>
T ZentikUtil::ReadFromStreamAssets(const std::string& jsonFilePath) {
    std::string text = ReadTextFromStreamAssets(jsonFilePath);
    if (text.empty()) {
        return T{};
    }
    std::string error;
    if constexpr (requires(T record, std::string e) { T::FromText(text, record, e); }) {
        if (std::optional<T> record = ParseRecord<T>(text, error)) {
            return std::move(*record);
        }
    } else {
        // One mistyped field must not empty a whole shipped record: keep what reads.
        engine::Json json;
        if (engine::ParseJson(text, json, error)) {
            T record{};
            std::vector<std::string> faults;
            RecordJson::ReadReadable(json, record, faults);
            for (const auto& fault : faults) {
                engine::Log::Error("cannot read " + GetFilePathOfStreamingAssetsPath(jsonFilePath) + ": " +
                                   fault + "; the field keeps its default");
            }
            return record;
        }
    }
    engine::Log::Error("cannot read " + GetFilePathOfStreamingAssetsPath(jsonFilePath) + ": " + error);
    return T{};
}

template <class T>
std::shared_ptr<T> ZentikUtil::GetConfig(const std::string& path, const std::string& key) {
    auto it = m_ConfigDataDictionary.find(key);
    if (it == m_ConfigDataDictionary.end()) {
        auto obj = std::make_shared<T>(ReadFromStreamAssets<T>(path));
        it = m_ConfigDataDictionary.emplace(key, std::move(obj)).first;
    }
    return std::any_cast<std::shared_ptr<T>>(it->second);
}

template <class T>
std::optional<T> ZentikUtil::ParseRecord(const std::string& text, std::string& error) {
    T record{};
    if constexpr (requires(std::string e) { T::FromText(text, record, e); }) {
        // List wrappers (Serialization<T>) bring their own reader.
        if (!T::FromText(text, record, error)) {
            return std::nullopt;
        }
    } else {
        try {
            RecordJson::Read(RecordJson::Parse(text), record);
        } catch (const RecordJsonError& e) {
            error = e.what();
            return std::nullopt;
        }
    }
    return record;
}

}  // namespace zentik
