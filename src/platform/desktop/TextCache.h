#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/desktop/InterfaceAtlas.h"

struct _TTF_Font;

namespace platform {

enum class TextAlign { Left, Center, Right };

/// Strings rendered once by SDL_ttf into the text atlas and kept while they are drawn: unchanged
/// text is never rendered again. Entries not drawn for a while are dropped.
class TextCache {
  public:
    TextCache(std::filesystem::path fontFile, InterfaceAtlas& atlas);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    /// False with an error naming the font file when it cannot be opened.
    bool Open();
    /// White text on transparent; tint it when drawing. Null for empty text or a broken font.
    /// wrapWidth 0 keeps the text on its own lines.
    const AtlasImage* Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);
    /// Marks a frame's end; drops what was not used for a few seconds.
    void EndFrame();

    int64_t renderCount() const { return renderCount_; }
    size_t size() const { return entries_.size(); }

  private:
    using Key = std::tuple<std::string, int, int, int>;
    struct Entry {
        AtlasImage image;
        int64_t lastUsed = 0;
    };
    _TTF_Font* Font(int pixelSize);

    std::filesystem::path fontFile_;
    /// The font file's bytes, read once: every size opens on them, and the glyphs are read from
    /// memory rather than by seeks and reads of the file (each a call out of wasm in the browser).
    std::vector<char> fontBytes_;
    InterfaceAtlas& atlas_;
    bool started_ = false;
    std::map<int, _TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    int64_t frame_ = 0;
    int64_t renderCount_ = 0;
};

}  // namespace platform
