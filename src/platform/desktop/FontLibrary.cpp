/*
 * Finds the font file for a text and keeps one TextCache per file, all sharing one atlas. For has
 * Resolve turn the name and style into a path, and CacheFor finds or opens the cache for it. Open
 * must succeed first, since the default cache stands in for fonts that fail to open.
 */
#include "platform/desktop/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace platform {

bool FontLibrary::Open() {
    auto cache = std::make_unique<TextCache>(defaultFont_, atlas_);
    if (!cache->Open()) {
        return false;
    }
    // Stays valid after the move below: the map takes over the pointer, not the object, and
    // entries are never erased.
    default_ = cache.get();
    caches_[defaultFont_] = std::move(cache);
    return true;
}

std::filesystem::path FontLibrary::Resolve(const std::string& font, bool bold) {
    std::filesystem::path file = defaultFont_;
    if (!font.empty()) {
        auto shipped = engine::Resources::Locate("Fonts/" + font, {".ttf", ".otf"});
        std::filesystem::path beside = defaultFont_.parent_path() / font;
        if (shipped) {
            file = *shipped;
        } else if (std::filesystem::exists(beside)) {
            // The set's insert succeeds only for a new name, so a missing font is reported once,
            // not for every text.
            file = beside;
        } else if (reported_.insert(font).second) {
            engine::Log::Warning("font \"" + font + "\" not found; texts use " + defaultFont_.string());
        }
    }
    std::string name = file.filename().string();
    auto boldAt = name.find("-Bold");
    // "DejaVuSans-Bold.ttf" becomes "DejaVuSans" + ".ttf", with 5 being the length of "-Bold". The
    // reverse is not tried: a bold text in a plain file keeps the plain file.
    if (!bold && boldAt != std::string::npos) {
        std::filesystem::path regular =
            file.parent_path() / (name.substr(0, boldAt) + name.substr(boldAt + 5));
        if (std::filesystem::exists(regular)) {
            file = regular;
        }
    }
    return file;
}

TextCache* FontLibrary::CacheFor(const std::filesystem::path& file) {
    auto it = caches_.find(file);
    if (it != caches_.end()) {
        return it->second ? it->second.get() : default_;
    }
    auto cache = std::make_unique<TextCache>(file, atlas_);
    if (!cache->Open()) {
        caches_[file] = nullptr;  // logged once by Open; the default font stands in
        return default_;
    }
    TextCache* raw = cache.get();
    caches_[file] = std::move(cache);
    return raw;
}

TextCache* FontLibrary::For(const std::string& font, bool bold) {
    if (default_ == nullptr) {
        return nullptr;
    }
    return CacheFor(Resolve(font, bold));
}

void FontLibrary::EndFrame() {
    for (auto& [file, cache] : caches_) {
        if (cache) {
            cache->EndFrame();
        }
    }
}

int64_t FontLibrary::renderCount() const {
    int64_t total = 0;
    for (const auto& [file, cache] : caches_) {
        total += cache ? cache->renderCount() : 0;
    }
    return total;
}

}  // namespace platform
