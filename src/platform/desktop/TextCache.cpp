/*
 * Renders strings with SDL_ttf, stores them in the atlas and hands the same image out again for
 * the same text, size, wrap width and alignment. Open must succeed before Get is of use, since Get
 * gives null until the library has started. EndFrame advances the frame counter by which entries
 * age, so it belongs once at the end of each frame.
 */
#include "platform/desktop/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"

namespace platform {

namespace {
// Some five seconds at 60 frames a second. An entry last used in frame 10 goes when the counter
// reaches 311.
constexpr int64_t kKeepFrames = 300;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

// Opening at the end makes tellg give the size. A missing or empty file returns false before bytes
// is touched.
bool ReadWhole(const std::filesystem::path& file, std::vector<char>& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size <= 0) {
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size));
}
}  // namespace

TextCache::TextCache(std::filesystem::path fontFile, InterfaceAtlas& atlas)
    : fontFile_(std::move(fontFile)), atlas_(atlas) {}

TextCache::~TextCache() {
    entries_.clear();
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes after. The bytes they
    // read from are a member and outlive this body.
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (started_) {
        TTF_Quit();
    }
}

bool TextCache::Open() {
    if (!started_) {
        if (TTF_Init() != 0) {
            engine::Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
            return false;
        }
        started_ = true;
    }
    // A trial size that shows the file is a usable font; it stays in fonts_ for later texts of
    // that size.
    if (Font(32) == nullptr) {
        engine::Log::Error("cannot open the font " + fontFile_.string() + ": " + TTF_GetError());
        return false;
    }
    return true;
}

_TTF_Font* TextCache::Font(int pixelSize) {
    // Sizes outside the range share the font at its limit: 600 opens as 512.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        return it->second;
    }
    if (fontBytes_.empty() && !ReadWhole(fontFile_, fontBytes_)) {
        // Open prints TTF_GetError, so a file that cannot be read leaves its reason there too.
        TTF_SetError("cannot read %s", fontFile_.string().c_str());
        return nullptr;
    }
    // The font reads fontBytes_ in place, so the vector must not change while a font is open. The
    // argument 1 hands the SDL_RWops to SDL_ttf, which closes it.
    TTF_Font* font = TTF_OpenFontRW(
        SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, pixelSize);
    if (font != nullptr) {
        fonts_[pixelSize] = font;
    }
    return font;
}

const AtlasImage* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align) {
    if (text.empty() || !started_) {
        return nullptr;
    }
    Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Asking for a text is what keeps it alive.
        it->second.lastUsed = frame_;
        return &it->second.image;
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    int wrapAlign = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER;
    // Alignment is a setting of the font, which texts of the same size share, so it is set anew
    // before each rendering.
    TTF_SetFontWrappedAlign(font, wrapAlign);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0 still breaks at newlines, which single-line rendering would not.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    ++renderCount_;
    if (surface == nullptr) {
        engine::Log::Warning("cannot render the text \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    AtlasImage image = atlas_.Add(surface);
    SDL_FreeSurface(surface);
    if (!image.page) {
        engine::Log::Warning("cannot convert the text \"" + text + "\": " + SDL_GetError());
        return nullptr;
    }
    // Map entries do not move when others are added, so the returned pointer holds until EndFrame
    // drops the entry. Callers should ask again each frame rather than keep it.
    Entry& entry = entries_[key];
    entry.image = std::move(image);
    entry.lastUsed = frame_;
    return &entry.image;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace platform
