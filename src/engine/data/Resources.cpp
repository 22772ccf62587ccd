#include "engine/data/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct ResourceState {
    std::filesystem::path root = GRIDEATER_RESOURCES_DIR;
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

void Resources::SetRoot(const std::filesystem::path& root) {
    State().root = root;
    ClearCache();
}

const std::filesystem::path& Resources::Root() {
    return State().root;
}

namespace {
struct LocatedFile {
    std::filesystem::path file;
    uintmax_t size = 0;
};

// One stat answers both questions: file_size fails for a missing file, a directory or anything
// else that is not a regular file, and the size found lets the file be read in one go.
std::optional<LocatedFile> RegularFile(std::filesystem::path candidate) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(candidate, ec);
    if (ec) {
        return std::nullopt;
    }
    return LocatedFile{std::move(candidate), size};
}

std::optional<LocatedFile> LocateFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (path.find("..") != std::string::npos) {
        return std::nullopt;
    }
    // Built as text and made a path once per candidate: joining and extending paths splits them
    // into their parts each time, which was most of what a lookup cost.
    std::string base = Resources::Root().native();
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    base += path;
    if (auto found = RegularFile(base)) {
        return found;
    }
    for (const auto& ext : extensions) {
        if (auto found = RegularFile(base + ext)) {
            return found;
        }
    }
    return std::nullopt;
}

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Unbuffered: stdio would otherwise stat the file again to size its buffer.
FileHandle OpenUnbuffered(const std::filesystem::path& file) {
    FileHandle in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (in) {
        std::setvbuf(in.get(), nullptr, _IONBF, 0);
    }
    return in;
}

// A file whose size is known read with one call; a file cut short since is read as far as it goes.
std::optional<std::string> ReadKnownSize(const LocatedFile& located) {
    FileHandle in = OpenUnbuffered(located.file);
    if (!in) {
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(located.size), '\0');
    size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), in.get());
    if (std::ferror(in.get()) != 0) {
        return std::nullopt;
    }
    text.resize(got);
    return text;
}
}  // namespace

std::optional<std::filesystem::path> Resources::Locate(const std::string& path,
                                                       const std::vector<std::string>& extensions) {
    auto located = LocateFile(path, extensions);
    if (!located) {
        return std::nullopt;
    }
    return std::move(located->file);
}

// stdio straight into the string: a file stream copied through a string stream was a large share
// of the time a start spends reading its hundred-odd resource files.
std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    FileHandle in = OpenUnbuffered(file);
    if (!in) {
        return std::nullopt;
    }
    std::string text;
    char chunk[16384];
    // fread comes back short only at the end or on an error: asking again would be one more read.
    size_t got = 0;
    do {
        got = std::fread(chunk, 1, sizeof chunk, in.get());
        text.append(chunk, got);
    } while (got == sizeof chunk);
    if (std::ferror(in.get()) != 0) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> Resources::ReadText(const std::string& path) {
    auto located = LocateFile(path, {".json", ".txt"});
    if (!located) {
        return std::nullopt;
    }
    return ReadKnownSize(*located);
}

bool NaturalLess(const std::string& a, const std::string& b) {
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
            if (ei - si != ej - sj) {
                return ei - si < ej - sj;
            }
            int cmp = a.compare(si, ei - si, b, sj, ej - sj);
            if (cmp != 0) {
                return cmp < 0;
            }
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
    return a.size() - i < b.size() - j;
}

std::vector<TextResource> Resources::LoadAllText(const std::string& folder) {
    std::vector<TextResource> out;
    for (auto& resource : ListText(folder)) {
        auto text = ReadFile(resource.file);
        if (!text) {
            Log::Error("cannot read " + resource.file.string());
            continue;
        }
        resource.text = std::move(*text);
        out.push_back(std::move(resource));
    }
    return out;
}

std::vector<TextResource> Resources::ListText(const std::string& folder) {
    std::vector<TextResource> out;
    std::vector<TextResource> found;
    std::filesystem::path dir = Root() / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return out;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The file name read from the text: a path's stem and extension split it into parts first.
        const std::string& full = entry.path().native();
        size_t slash = full.rfind('/');
        std::string_view fileName = std::string_view(full).substr(slash == std::string::npos ? 0 : slash + 1);
        size_t dot = fileName.rfind('.');
        if (dot == std::string_view::npos || dot == 0) {
            continue;  // no extension, or a hidden file whose whole name the extension would be
        }
        std::string_view ext = fileName.substr(dot);
        if (ext != ".json" && ext != ".txt") {
            continue;
        }
        std::string name(fileName.substr(0, dot));
        found.push_back({name, folder + "/" + name, {}, entry.path()});
    }
    // Sorted by place: swapping whole entries moved three strings and a path each time.
    std::vector<unsigned> order(found.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&found](unsigned x, unsigned y) { return NaturalLess(found[x].name, found[y].name); });
    out.reserve(found.size());
    for (unsigned i : order) {
        out.push_back(std::move(found[i]));
    }
    return out;
}

std::shared_ptr<Asset> Resources::LoadErased(std::type_index type, const std::string& path) {
    auto& state = State();
    auto& shelf = state.cache[type];
    if (auto it = shelf.find(path); it != shelf.end()) {
        return it->second;
    }
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        Log::Error("no loader for the resource type of \"" + path + "\"");
        return nullptr;
    }
    auto asset = loader->second(path);
    if (asset) {
        asset->SetPath(path);
        state.cache[type].emplace(path, asset);  // found again: a loader may have cleared the cache
    }
    return asset;
}

void Resources::RegisterErased(std::type_index type, ErasedLoader loader) {
    State().loaders[type] = std::move(loader);
}

void Resources::ClearCache() {
    State().cache.clear();
}

}  // namespace engine
