#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/desktop/TextCache.h"

namespace platform {

/// The text caches of every font file in use. Texts name a font by file name (looked up in the
/// resources' "Fonts" folder, then beside the default font) or use the default; the normal style
/// of a bold font file ("X-Bold.ttf") is its sibling "X.ttf" when there is one.
class FontLibrary {
  public:
    FontLibrary(std::filesystem::path defaultFont, InterfaceAtlas& atlas)
        : defaultFont_(std::move(defaultFont)), atlas_(atlas) {}

    /// False with an error naming the file when the default font cannot be opened.
    bool Open();
    /// The cache for a text's font and style; the default one when its font cannot be had.
    TextCache* For(const std::string& font, bool bold);
    void EndFrame();
    int64_t renderCount() const;

  private:
    std::filesystem::path Resolve(const std::string& font, bool bold);
    TextCache* CacheFor(const std::filesystem::path& file);

    std::filesystem::path defaultFont_;
    InterfaceAtlas& atlas_;  // where every cache puts its texts
    TextCache* default_ = nullptr;
    std::map<std::filesystem::path, std::unique_ptr<TextCache>> caches_;
    std::set<std::string> reported_;
};

}  // namespace platform
