#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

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

  private:
    explicit JsonReader(const std::string& text) : text_(text) {}

    bool Value(Json& out, size_t depth);
    bool Object(Json& out, size_t depth);
    bool Array(Json& out, size_t depth);
    static bool Repeated(const std::vector<std::pair<std::string_view, Json>>& members,
                         std::unordered_set<std::string_view>& index, std::string_view key);
    bool String(Json& out);
    bool Text(std::string& out);
    /// The raw text of a key without escapes, which is its value.
    bool Key(std::string_view& out);
    bool Escape(std::string& out);
    bool Number(Json& out);
    bool Word(std::string_view word, Json value, Json& out);
    /// The bytes of a plain run of string text from at_: no quote, backslash or control character, and
    /// well-formed UTF-8. Leaves at_ at the first byte that ends the run.
    void PlainRun();
    void SkipSpace() {
        // Most calls stand before a value or a comma already: no call for those.
        if (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) > ' ') {
            return;
        }
        SkipSpaceRun();
    }
    void SkipSpaceRun();
    bool Take(char c);
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    struct ObjectScratch {
        std::vector<std::pair<std::string_view, Json>> members;
        std::unordered_set<std::string_view> index;
    };

    const std::string& text_;
    size_t at_ = 0;
    // What the open objects and arrays have gathered, one entry per depth (see Object).
    std::vector<ObjectScratch> objectScratch_;
    std::vector<std::vector<Json>> arrayScratch_;
};

}  // namespace engine
