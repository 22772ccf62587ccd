/*
 * Walks JSON text on demand: a caller enters an object or array, asks for the next key or item
 * until that returns false, and reads or skips one value each time. Enter() and Advance() keep
 * depth_ in step with the brackets, and frames_ holds for each open level whether a comma is due
 * and, when checking, the keys met. A fault also ends such a loop with false, so failed() must be
 * asked afterwards to tell it from the closing bracket.
 */
#include "engine/data/JsonCursor.h"

#include "engine/data/AsciiRun.h"

namespace engine {

// A checking skip visits every nested key and value, and Finish() refuses anything but space
// behind them.
bool JsonCursor::Takes(const std::string& text) {
    JsonCursor cursor(text);
    return cursor.SkipValue() && cursor.Finish();
}

void JsonCursor::Seek(size_t at, size_t depth) {
    failed_ = false;
    reader_.Seek(at);
    depth_ = depth;
    // Advance() looks at frames_[depth_ - 1], so each level needs a frame.
    if (frames_.size() < depth_) {
        frames_.resize(depth_);
    }
}

char JsonCursor::Next() {
    reader_.SkipSpace();
    return failed_ ? '\0' : reader_.Peek();
}

bool JsonCursor::BeginObject() {
    return Enter('{');
}

bool JsonCursor::BeginArray() {
    return Enter('[');
}

bool JsonCursor::Enter(char open) {
    // The same limit as JsonReader's, which also bounds the recursion in SkipValue().
    if (failed_ || depth_ >= kMaxJsonDepth) {
        return Fail();
    }
    reader_.SkipSpace();
    if (!reader_.Take(open)) {
        return Fail();
    }
    if (frames_.size() <= depth_) {
        frames_.resize(depth_ + 1);
    }
    Frame& frame = frames_[depth_++];
    frame.first = true;
    // The frame may have served an earlier object at this depth, whose keys must not count as
    // repeats here.
    if (mode_ == Mode::Checking) {
        frame.keys.clear();
    }
    return true;
}

bool JsonCursor::Advance(char close) {
    if (failed_) {
        return false;
    }
    Frame& frame = frames_[depth_ - 1];
    reader_.SkipSpace();
    if (reader_.Take(close)) {
        --depth_;
        return false;
    }
    // For [1,2] the first call takes no comma, the second takes it and the third takes the bracket
    // above. After a trailing comma, as in [1,], the call returns true and reading the missing
    // value fails.
    if (!frame.first && !reader_.Take(',')) {
        return Fail();
    }
    frame.first = false;
    return true;
}

bool JsonCursor::NextKey(std::string_view& key) {
    if (!Advance('}')) {
        return false;
    }
    Frame& frame = frames_[depth_ - 1];
    reader_.SkipSpace();
    if (!reader_.Take('"')) {
        return Fail();
    }
    // A decoded key lies in keyScratch_, which a later one overwrites. Key() refuses escapes, so
    // the views kept in frame.keys point at the text itself and stay good.
    if (mode_ == Mode::Trusting) {
        if (!reader_.StringView(key, keyScratch_)) {
            return Fail();
        }
    } else if (!reader_.Key(key) || frame.keys.Repeated(key)) {
        return Fail();  // a repeated key keeps its first place and last value: left to the library
    }
    reader_.SkipSpace();
    if (!reader_.Take(':')) {
        return Fail();
    }
    return true;
}

bool JsonCursor::NextItem() {
    return Advance(']');
}

bool JsonCursor::ReadString(std::string_view& out) {
    if (Next() != '"') {
        return Fail();
    }
    reader_.Take('"');
    return reader_.StringView(out, stringScratch_) || Fail();
}

bool JsonCursor::ReadBool(bool& out) {
    char c = Next();
    if (c == 't' && reader_.Literal("true")) {
        out = true;
        return true;
    }
    if (c == 'f' && reader_.Literal("false")) {
        out = false;
        return true;
    }
    return Fail();
}

bool JsonCursor::ReadFloats(float* out, size_t maxCount, size_t& count) {
    count = 0;
    if (Next() != '[' || !BeginArray()) {
        return Fail();
    }
    Json number;
    while (NextItem()) {
        char c = Next();
        bool numeric = c == '-' || (c >= '0' && c <= '9');
        // The count is tested before anything is stored: with maxCount 3, [1,2,3,4] fails at the
        // fourth item. An empty array gives true and a count of 0.
        if (count == maxCount || !numeric || !reader_.Number(number) || !IsFloatNumber(number)) {
            return Fail();
        }
        out[count++] = static_cast<float>(number.get<double>());
    }
    return !failed_;
}

bool JsonCursor::ReadValue(Json& out) {
    if (Next() == '\0') {
        return Fail();
    }
    size_t start = at();
    // depth_ goes along so that the levels already open count toward the nesting limit.
    if (reader_.Value(out, depth_)) {
        return true;
    }
    if (mode_ == Mode::Checking) {
        return Fail();
    }
    // Trusted text the quick reader does not take whole (an escaped key): the library reads the value.
    reader_.Seek(start);
    // This finds the end without decoding, so that only the value's own bytes go to the library,
    // and leaves the cursor just past the value.
    if (!SkipValue()) {
        return false;
    }
    try {
        out = Json::parse(text_.begin() + static_cast<std::ptrdiff_t>(start),
                          text_.begin() + static_cast<std::ptrdiff_t>(at()));
    } catch (const Json::exception&) {
        return Fail();
    }
    return true;
}

bool JsonCursor::SkipValue() {
    if (mode_ == Mode::Trusting) {
        return Skim();
    }
    std::string_view ignored;
    switch (Next()) {
        case '{':
            if (!BeginObject()) {
                return false;
            }
            while (NextKey(ignored)) {
                if (!SkipValue()) {
                    return false;
                }
            }
            return !failed_;
        case '[':
            if (!BeginArray()) {
                return false;
            }
            while (NextItem()) {
                if (!SkipValue()) {
                    return false;
                }
            }
            return !failed_;
        case '"':
            return ReadString(ignored);
        case 't':
            return reader_.Literal("true") || Fail();
        case 'f':
            return reader_.Literal("false") || Fail();
        case 'n':
            return reader_.Literal("null") || Fail();
        case '\0':
            return Fail();
        default: {
            Json number;
            return reader_.Number(number) || Fail();
        }
    }
}

bool JsonCursor::Finish() {
    reader_.SkipSpace();
    return (!failed_ && at() == text_.size()) || Fail();
}

bool JsonCursor::Skim() {
    char first = Next();
    if (first == '\0') {
        return Fail();
    }
    // Checked text: only quotes and brackets need a look, and no byte needs decoding.
    size_t at = this->at();
    if (first == '"') {
        at = StringEnd(at + 1);
    } else if (first == '{' || first == '[') {
        // Counts open brackets instead of recursing. In {"a":[1]} the count goes 1, 2, 1, 0, with
        // the key passed over as a string, and the walk ends just past the last brace.
        // StructureEnd() must stop at quotes and brackets only, because whatever is neither a
        // quote nor an opening bracket counts as a closing one.
        size_t open = 0;
        while (at != kNone) {
            at = AsciiRun::StructureEnd(text_, at);
            if (at == text_.size()) {
                at = kNone;
            } else if (text_[at] == '"') {
                at = StringEnd(at + 1);
            } else if (text_[at] == '{' || text_[at] == '[') {
                ++open;
                ++at;
            } else if (--open == 0) {
                ++at;
                break;
            } else {
                ++at;
            }
        }
    } else {
        // The byte that ends the number or word is left for Advance() to take.
        while (at < text_.size() && text_[at] != ',' && text_[at] != '}' && text_[at] != ']' &&
               static_cast<unsigned char>(text_[at]) > ' ') {
            ++at;  // a number or word
        }
    }
    if (at == kNone) {
        return Fail();
    }
    reader_.Seek(at);
    return true;
}

size_t JsonCursor::StringEnd(size_t at) const {
    for (;;) {
        at = AsciiRun::PlainJsonEnd(text_, at);
        if (at >= text_.size()) {
            return kNone;
        }
        if (text_[at] == '"') {
            return at + 1;
        }
        at += text_[at] == '\\' ? 2 : 1;  // an escape, or a byte the plain run stops at
    }
}

// Each call walks the members before the key again. The frames it overwrites lie deeper than the
// place it returns to, and Enter() sets them up afresh.
size_t JsonCursor::MemberValueAt(std::string_view key) {
    if (failed_) {
        return kNone;
    }
    size_t start = at();
    size_t depth = depth_;
    size_t found = kNone;
    if (BeginObject()) {
        std::string_view member;
        while (NextKey(member)) {
            if (member == key) {
                reader_.SkipSpace();
                found = at();
                break;
            }
            if (!SkipValue()) {
                break;
            }
        }
    }
    Seek(start, depth);  // only read ahead: what was wrong is met again when read for real
    return found;
}

}  // namespace engine
