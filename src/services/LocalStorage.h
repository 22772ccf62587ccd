#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

// Included at the end of ZentikUtil.h: the storage machinery behind its GetItem and SetItem.

namespace zentik {

/// Values by key, one file per key, behind a process-wide cache that is never cleared: a key's file is
/// read and decrypted at most once per run, while every SetItem rewrites its whole file.
class ZentikUtil::LocalStorage {
  public:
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
        auto cached = m_Cache.find(localStorageKey);
        if (cached != m_Cache.end()) {
            cached->second = value;
        }
        WriteItem(localStorageKey, value);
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
        if (util.IsFileExistInPersistentDataPath(path)) {
            if constexpr (IsRecord<T>::value) {
                using R = typename IsRecord<T>::Record;
                if (auto record = util.TryReadFromPersistentData<R>(path)) {
                    return std::make_shared<R>(std::move(*record));
                }
            } else {
                if (auto wrapped = util.TryReadFromPersistentData<LocalStorageTypeData<T>>(path)) {
                    return wrapped->data;
                }
            }
        }
        WriteItem(localStorageKey, defaultValue);
        return defaultValue;
    }

    template <class T>
    static void WriteItem(const std::string& localStorageKey, const T& value) {
        ZentikUtil& util = ZentikUtil::Instance();
        if constexpr (IsRecord<T>::value) {
            util.WriteToPersistentData(JsonFilePath(localStorageKey), *value);
        } else {
            LocalStorageTypeData<T> wrapped;
            wrapped.data = value;
            util.WriteToPersistentData(JsonFilePath(localStorageKey), wrapped);
        }
    }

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
