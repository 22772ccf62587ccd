#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/JsonKeySet.h"
#include "engine/data/JsonReader.h"

namespace engine {

/// Walks JSON text in place, member by member and item by item, so that a caller builds what it needs
/// straight from the text without a Json tree in between. It takes exactly what JsonReader takes: a
/// checking cursor refuses a repeated key too, and Takes() tells whether a whole text is such. A
/// trusting cursor reads text that was checked before (or written by the library): it skips the
/// repeated-key search, reads keys with escapes, and skips a value by its brackets and quotes alone.
///
/// After a refusal the cursor stays failed, every call returning false, until it is moved (Seek).
class JsonCursor {
  public:
    enum class Mode { Checking, Trusting };
    static constexpr size_t kNone = static_cast<size_t>(-1);

    explicit JsonCursor(const std::string& text, Mode mode = Mode::Checking)
        : text_(text), reader_(text), mode_(mode) {}

    /// True when text is one whole value that JsonReader reads to the library's value.
    static bool Takes(const std::string& text);

    bool failed() const { return failed_; }
    size_t at() const { return reader_.at(); }
    /// How many arrays and objects are open around the cursor.
    size_t depth() const { return depth_; }
    /// Moves to a place met before, with the depth it had there, and reads on afresh from there.
    void Seek(size_t at, size_t depth);

    /// The first byte of the next value ('{', '[', '"', 't', 'f', 'n' or a number's), past space.
    char Next();

    /// Enters the object (or array) that stands next; false when something else stands there.
    bool BeginObject();
    bool BeginArray();
    /// Stands before the next member's value with its key, or leaves the object and returns false.
    /// The key views the text, or for an escaped key a buffer that the next key overwrites.
    bool NextKey(std::string_view& key);
    /// Stands before the next item, or leaves the array and returns false.
    bool NextItem();

    /// The string that stands next: a view of the text, or of a buffer that the next string overwrites.
    bool ReadString(std::string_view& out);
    bool ReadBool(bool& out);
    /// An array of at most maxCount numbers that floats hold, into out; count says how many.
    bool ReadFloats(float* out, size_t maxCount, size_t& count);
    /// The value that stands next, made as a Json value.
    bool ReadValue(Json& out);
    bool SkipValue();
    /// True when nothing but space follows; the cursor fails otherwise.
    bool Finish();
    /// Where the value of key stands in the object that stands next, or kNone; the cursor stays put.
    size_t MemberValueAt(std::string_view key);

  private:
    struct Frame {
        bool first = true;
        JsonKeySet keys;  // only while checking
    };

    bool Enter(char open);
    /// Past the comma before the next member of the innermost open array or object; false at its
    /// closing bracket (which closes it) or on a fault.
    bool Advance(char close);
    /// SkipValue for checked text: finds the end without reading the value.
    bool Skim();
    /// Just past the quote that closes the string whose text starts at `at`, or kNone.
    size_t StringEnd(size_t at) const;
    bool Fail() {
        failed_ = true;
        return false;
    }

    const std::string& text_;
    JsonReader reader_;
    Mode mode_;
    bool failed_ = false;
    size_t depth_ = 0;
    std::vector<Frame> frames_;  // one per open array or object, kept for the next one at that depth
    std::string keyScratch_;
    std::string stringScratch_;
};

}  // namespace engine
