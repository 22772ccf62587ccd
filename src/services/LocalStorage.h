#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

// Included at the end of ZentikUtil.h: the storage machinery behind its GetItem and SetItem.

namespace zentik {

/// Values by key, one file per key, behind a cache that lives as long as ZentikUtil: a key's file is
/// read and decrypted at most once per game, while every SetItem rewrites its whole file.
///
/// Cache and file never disagree: a value the file cannot hold (a non-finite number, text that is not
/// UTF-8) and a write the file system refuses are logged as errors naming the file, and then neither
/// cache nor file changes. A file that cannot be read at all is logged and read as the default, and
/// left where it is. None of these end the game.
class ZentikUtil::LocalStorage {
  public:
    /// Forgets every cached value; ZentikUtil's end does this, so the next game reads its own files.
    static void Forget() { m_Cache.clear(); }

    template <class T>
    static T GetItem(const std::string& localStorageKey, const T& defaultValue) {
        auto cached = m_Cache.find(localStorageKey);
        if (cached != m_Cache.end()) {
            return std::any_cast<T>(cached->second);
        }
        T value = ReadItem(localStorageKey, defaultValue);
        m_Cache.emplace(localStorageKey, value);
        return value;
    }

    /// A key not yet cached stays uncached: its next GetItem reads the file written here.
    template <class T>
    static void SetItem(const std::string& localStorageKey, const T& value) {
        if (!WriteItem(localStorageKey, value)) {
            return;
        }
        auto cached = m_Cache.find(localStorageKey);
        if (cached != m_Cache.end()) {
            cached->second = value;
        }
    }

  private:
    template <class T>
    struct IsRecord : std::false_type {};
    template <class R>
    struct IsRecord<std::shared_ptr<R>> : std::true_type {
        using Record = R;
    };

    /// A key read for the first time leaves its file behind, holding the default.
    template <class T>
    static T ReadItem(const std::string& localStorageKey, const T& defaultValue) {
        std::string path = JsonFilePath(localStorageKey);
        ZentikUtil& util = ZentikUtil::Instance();
        util.RemoveStaleTemporaries();
        try {
            if (util.IsFileExistInPersistentDataPath(path)) {
                if (auto value = ReadExisting<T>(util, path)) {
                    return std::move(*value);
                }
            }
        } catch (const std::filesystem::filesystem_error& e) {
            LogFault(util, path, "cannot be read", e.code().message() + "; the default value is used");
            return defaultValue;
        }
        WriteItem(localStorageKey, defaultValue);
        return defaultValue;
    }

    template <class T>
    static std::optional<T> ReadExisting(ZentikUtil& util, const std::string& path) {
        if constexpr (IsRecord<T>::value) {
            using R = typename IsRecord<T>::Record;
            if (auto record = util.TryReadFromPersistentData<R>(path)) {
                return std::make_shared<R>(std::move(*record));
            }
        } else {
            if (auto wrapped = util.TryReadFromPersistentData<LocalStorageTypeData<T>>(path)) {
                return std::move(wrapped->data);
            }
        }
        return std::nullopt;
    }

    /// False, with the error logged, when nothing was written.
    template <class T>
    static bool WriteItem(const std::string& localStorageKey, const T& value) {
        std::string path = JsonFilePath(localStorageKey);
        ZentikUtil& util = ZentikUtil::Instance();
        std::string text;
        try {
            text = StoredText(value);
        } catch (const RecordJsonError& e) {
            LogFault(util, path, "refuses \"" + localStorageKey + "\"",
                     std::string(e.what()) + "; it keeps its value");
            return false;
        }
        try {
            util.WriteTextToPersistentData(path, text);
        } catch (const std::filesystem::filesystem_error& e) {
            LogFault(util, path, "cannot be written", e.code().message() + "; it keeps its value");
            return false;
        }
        return true;
    }

    template <class T>
    static std::string StoredText(const T& value) {
        if constexpr (IsRecord<T>::value) {
            return RecordJson::ToText(*value);
        } else {
            LocalStorageTypeData<T> wrapped;
            wrapped.data = value;
            return RecordJson::ToText(wrapped);
        }
    }

    static void LogFault(ZentikUtil& util, const std::string& path, const std::string& what,
                         const std::string& why);

    /// Keys come from code, but a separator would still put the file outside the private folder.
    static std::string JsonFilePath(const std::string& localStorageKey) {
        if (localStorageKey.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
            throw std::invalid_argument("storage key \"" + localStorageKey +
                                        "\" may not contain a path separator");
        }
        return "ls_" + localStorageKey + ".json";
    }

    static inline std::unordered_map<std::string, std::any> m_Cache;
};

}  // namespace zentik
