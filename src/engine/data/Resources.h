#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

struct TextResource {
    std::string name;  // file name without extension ("Level12")
    std::string path;  // resource path ("Level/Level12")
    std::string text;
    std::filesystem::path file;  // where it was found
};

/// Files under the resource root, addressed by paths without extension ("Prefabs/UI/UIRoot").
class Resources {
  public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    /// The file a resource path names: the path itself, else with one of the extensions tried.
    static std::optional<std::filesystem::path> Locate(const std::string& path,
                                                       const std::vector<std::string>& extensions);
    /// The resource folder held open, for lookups beside it; -1 when it cannot be opened.
    static int RootFolder();
    /// The path as taken beside the resource folder (leading slashes dropped); nothing when it
    /// could lead out of the folder.
    static std::optional<std::string_view> InsideRoot(std::string_view path);
    /// The full name of a path taken beside the resource folder.
    static std::string InRoot(std::string_view relative);
    static std::optional<std::string> ReadText(const std::string& path);
    /// A whole file's bytes; nothing when it cannot be opened or read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    /// Every text resource (.json, .txt) of a folder, in natural order of file names (Level2 before
    /// Level10; see NaturalNameQueue).
    static std::vector<TextResource> LoadAllText(const std::string& folder);
    /// The same resources, named and found but not read (text left empty).
    static std::vector<TextResource> ListText(const std::string& folder);
    /// The file names alone ("Level2.json"), as the folder lists them, for a caller that orders and
    /// reads only as many as it needs.
    static std::vector<std::string> ListTextFileNames(const std::string& folder);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        RegisterErased(std::type_index(typeid(T)),
                       [loader](const std::string& p) -> std::shared_ptr<Asset> { return loader(p); });
    }
    /// Forgets cached assets (a test swaps the resource root).
    static void ClearCache();

  private:
    using ErasedLoader = std::function<std::shared_ptr<Asset>(const std::string&)>;
    static std::shared_ptr<Asset> LoadErased(std::type_index type, const std::string& path);
    static void RegisterErased(std::type_index type, ErasedLoader loader);
};

/// Natural ordering of names: digit runs compare by value ("Level2" < "Level10").
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace engine
