#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/JsonKeySet.h"

namespace engine {

/// A quick reader for the JSON the game writes and ships. It reads text the way the library's parser
/// does, a byte at a time without the parser's per-character calls, and takes only what it is sure to
/// read to the same value: anything else (bad text, a repeated key, an escaped surrogate, a number past
/// 64 bits or out of range, nesting past kMaxJsonDepth) it leaves, so that the caller falls back to
/// the library for the value or its error message.
class JsonReader {
  public:
    /// True with out set when the whole text is one value this reader takes; out is untouched otherwise.
    static bool Read(const std::string& text, Json& out);

    /// A reader standing at a byte of text, for a caller that walks the text itself (see JsonCursor).
    /// Each call below reads one token from there, or returns false where Read would give up.
    explicit JsonReader(const std::string& text, size_t at = 0) : text_(text), at_(at) {}
    size_t at() const { return at_; }
    void Seek(size_t at) { at_ = at; }

    /// A whole value at the given nesting depth, from its first byte.
    bool Value(Json& out, size_t depth);
    /// A string from just after its opening quote: a view of the text when it holds no escape, else
    /// of scratch, which holds it decoded.
    bool StringView(std::string_view& out, std::string& scratch);
    /// The raw text of a key without escapes, which is its value, from just after its opening quote.
    bool Key(std::string_view& out);
    bool Number(Json& out);
    /// One of true, false, null.
    bool Literal(std::string_view word);
    void SkipSpace() {
        // Most calls stand before a value or a comma already: no call for those.
        if (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) > ' ') {
            return;
        }
        SkipSpaceRun();
    }
    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  private:
    bool Object(Json& out, size_t depth);
    bool Array(Json& out, size_t depth);
    bool String(Json& out);
    bool Text(std::string& out);
    bool Escape(std::string& out);
    bool Word(std::string_view word, Json value, Json& out);
    /// The bytes of a plain run of string text from at_: no quote, backslash or control character, and
    /// well-formed UTF-8. Leaves at_ at the first byte that ends the run.
    void PlainRun();
    void SkipSpaceRun();

    struct ObjectScratch {
        std::vector<std::pair<std::string_view, Json>> members;
        JsonKeySet keys;
    };

    const std::string& text_;
    size_t at_ = 0;
    // What the open objects and arrays have gathered, one entry per depth (see Object).
    std::vector<ObjectScratch> objectScratch_;
    std::vector<std::vector<Json>> arrayScratch_;
};

}  // namespace engine
