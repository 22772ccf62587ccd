/*
 * Maps resource paths to files under one root and keeps the assets loaded from them. A
 * process-wide state holds the root, a descriptor of its folder, the loaders by asset type and the
 * cached assets. A lookup by resource path goes through InsideRoot and is then made relative to
 * the descriptor, which RootFolder opens when first needed and SetRoot closes. Load asks the
 * cache, then the registered loader, and stores what that returns. The text listings filter a
 * folder's entries by extension and take their order from NaturalNameQueue.
 */
#include "engine/data/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/FolderListing.h"
#include "engine/data/NaturalNameQueue.h"
#include "engine/data/ResourceCandidates.h"
#include "engine/data/ResourceFile.h"

namespace engine {

namespace {
struct ResourceState {
    std::filesystem::path root = GRIDEATER_RESOURCES_DIR;
    // Opened at the first lookup: a name taken beside it skips walking the root's parts again.
    int rootFolder = -1;
    // The key is the T given to RegisterLoader, which is what lets Load cast the asset back to T
    // without a check.
    std::map<std::type_index, std::function<std::shared_ptr<Asset>(const std::string&)>> loaders;
    // A shelf per type, searched by the path as given: no key is copied to look an asset up.
    std::map<std::type_index, std::map<std::string, std::shared_ptr<Asset>, std::less<>>> cache;
};

// Never destroyed: the cache keeps every template's parsed tree, and freeing them all as the
// process ends costs time and gives nothing back.
ResourceState& State() {
    static ResourceState& state = *new ResourceState;
    return state;
}
}  // namespace

// The open folder and the cached assets both belong to the old root, so they go with it; kept,
// they would still answer lookups. Loaders stay registered, and the next RootFolder call opens the
// new folder.
void Resources::SetRoot(const std::filesystem::path& root) {
    auto& state = State();
    if (state.rootFolder >= 0) {
        ::close(state.rootFolder);
        state.rootFolder = -1;
    }
    state.root = root;
    ClearCache();
}

int Resources::RootFolder() {
    auto& state = State();
    // A failed open leaves -1 behind, so the next call tries again and finds a folder made in the
    // meantime.
    if (state.rootFolder < 0) {
        state.rootFolder = ::open(state.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return state.rootFolder;
}

std::optional<std::string_view> Resources::InsideRoot(std::string_view path) {
    // Two dots are looked for anywhere in the path, so "a..b" is refused as well as "../x".
    if (path.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    // "/x" named <root>/x when it was joined as text; beside a folder it would name /x itself.
    size_t first = path.find_first_not_of('/');
    // "//Level/Level1" becomes "Level/Level1", and an empty path or one of slashes alone becomes
    // an empty view, which stands for the root itself. The view points into the caller's text and
    // must not outlive it.
    return first == std::string_view::npos ? std::string_view() : path.substr(first);
}

std::string Resources::InRoot(std::string_view relative) {
    std::string full = Root().native();
    if (!full.empty() && full.back() != '/') {
        full += '/';
    }
    full += relative;
    return full;
}

const std::filesystem::path& Resources::Root() {
    return State().root;
}

namespace {
bool IsRegularFileIn(int folder, const std::string& name) {
    struct stat st {};
    // Flags of 0 follow a symbolic link, so a link to a regular file counts as one.
    return ::fstatat(folder, name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::optional<std::filesystem::path> Resources::Locate(const std::string& path,
                                                       const std::vector<std::string>& extensions) {
    auto file = FirstResourceCandidate(path, extensions, IsRegularFileIn);
    if (!file) {
        return std::nullopt;
    }
    return InRoot(*file);
}

// Sized from the open file and read in one call.
std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    auto opened = ResourceFile::OpenFile(file.native());
    if (!opened) {
        return std::nullopt;
    }
    return opened->ReadAll();
}

std::optional<std::string> Resources::ReadText(const std::string& path) {
    // The path as given is tried first, then .json before .txt, so a name that has both yields the
    // .json file.
    auto file = ResourceFile::Open(path, {".json", ".txt"});
    if (!file) {
        return std::nullopt;
    }
    return file->ReadAll();
}

// Walks both names in step; i and j drift apart where digit runs differ in length. Runs are
// compared as text, never converted, so a number of any length is ordered without overflow.
bool NaturalLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            size_t si = i, sj = j;
            while (si < a.size() && a[si] == '0') {
                ++si;
            }
            while (sj < b.size() && b[sj] == '0') {
                ++sj;
            }
            size_t ei = si, ej = sj;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) {
                ++ei;
            }
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) {
                ++ej;
            }
            // With leading zeros skipped, the longer run is the larger number: 2 has one digit and
            // 10 has two, so Level2 comes first.
            if (ei - si != ej - sj) {
                return ei - si < ej - sj;
            }
            int cmp = a.compare(si, ei - si, b, sj, ej - sj);
            if (cmp != 0) {
                return cmp < 0;
            }
            // Equal values are told apart by their full runs, zeros included: "a7" has a run of 1
            // and "a07" one of 2, so "a7" comes first.
            if (ei - i != ej - j) {
                return ei - i < ej - j;  // fewer leading zeros first
            }
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j];
        }
        ++i;
        ++j;
    }
    // At least one name is used up, and the one with less left comes first: "Level" before
    // "Level2". Equal names compare 0 < 0, which is false, as sorting needs of a strict order.
    return a.size() - i < b.size() - j;
}

std::vector<TextResource> Resources::LoadAllText(const std::string& folder) {
    std::vector<TextResource> out;
    for (auto& resource : ListText(folder)) {
        auto text = ReadFile(resource.file);
        if (!text) {
            Log::Error("cannot read " + resource.file.string());
            // An unreadable file costs only its own entry; the rest of the folder is still
            // returned.
            continue;
        }
        resource.text = std::move(*text);
        out.push_back(std::move(resource));
    }
    return out;
}

namespace {
// A hidden file, whose whole name the extension would be, is none.
bool IsTextFileName(std::string_view fileName) {
    size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    std::string_view ext = fileName.substr(dot);
    return ext == ".json" || ext == ".txt";
}
}  // namespace

std::vector<std::string> Resources::ListTextFileNames(const std::string& folder) {
    auto relative = InsideRoot(folder);
    int root = RootFolder();
    if (!relative || root < 0) {
        return {};
    }
    // An empty name would open nothing, so the root itself is listed as ".".
    std::string inRoot(relative->empty() ? std::string_view(".") : *relative);
    auto entries = FolderListing::Read(root, inRoot.c_str());
    if (!entries) {
        return {};
    }
    std::vector<std::string> names;
    for (auto& entry : *entries) {
        if (entry.regularFile && IsTextFileName(entry.name)) {
            names.push_back(std::move(entry.name));
        }
    }
    return names;
}

std::vector<TextResource> Resources::ListText(const std::string& folder) {
    std::vector<TextResource> out;
    std::filesystem::path dir = Root() / folder;
    NaturalNameQueue queue(ListTextFileNames(folder));
    out.reserve(queue.size());
    while (!queue.empty()) {
        std::string fileName = queue.Pop();
        std::string name = fileName.substr(0, fileName.rfind('.'));
        // Made while name still holds its text: the next line moves it away.
        std::string path = folder + "/" + name;
        out.push_back({std::move(name), std::move(path), {}, dir / fileName});
    }
    return out;
}

std::shared_ptr<Asset> Resources::LoadErased(std::type_index type, const std::string& path) {
    auto& state = State();
    auto& shelf = state.cache[type];
    // The path is matched as given, so "UI/Root" and "/UI/Root" are loaded and kept as two assets.
    if (auto it = shelf.find(path); it != shelf.end()) {
        return it->second;
    }
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        Log::Error("no loader for the resource type of \"" + path + "\"");
        return nullptr;
    }
    auto asset = loader->second(path);
    // A null asset is not cached, so a load that failed is tried again at the next call.
    if (asset) {
        asset->SetPath(path);
        state.cache[type].emplace(path, asset);  // found again: a loader may have cleared the cache
    }
    return asset;
}

void Resources::RegisterErased(std::type_index type, ErasedLoader loader) {
    // A second registration for a type replaces the first, while assets the earlier loader made
    // stay cached until ClearCache.
    State().loaders[type] = std::move(loader);
}

void Resources::ClearCache() {
    // Only the cache's own share is dropped: an asset held elsewhere lives on, and the next Load
    // of its path makes a new one.
    State().cache.clear();
}

}  // namespace engine
