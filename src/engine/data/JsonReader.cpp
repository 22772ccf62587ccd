#include "engine/data/JsonReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/AsciiRun.h"
#include "engine/data/Utf8.h"

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void AppendUtf8(unsigned code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

bool JsonReader::Read(const std::string& text, Json& out) {
    JsonReader reader(text);
    Json value;
    reader.SkipSpace();
    if (!reader.Value(value, 0)) {
        return false;
    }
    reader.SkipSpace();
    if (reader.at_ != text.size()) {
        return false;
    }
    out = std::move(value);
    return true;
}

bool JsonReader::Value(Json& out, size_t depth) {
    switch (Peek()) {
        case '{':
            return depth < kMaxJsonDepth && Object(out, depth + 1);
        case '[':
            return depth < kMaxJsonDepth && Array(out, depth + 1);
        case '"':
            ++at_;
            return String(out);
        case 't':
            return Word("true", Json(true), out);
        case 'f':
            return Word("false", Json(false), out);
        case 'n':
            return Word("null", Json(nullptr), out);
        default:
            return Number(out);
    }
}

bool JsonReader::Object(Json& out, size_t depth) {
    ++at_;
    // Gathered apart first: the object's own pairs have a const key, so growing it would copy values.
    // A key is its text in the source, which holds no escape (see Key). The gathering list of each
    // depth is kept from one object to the next, so an object costs one allocation for its pairs.
    // A deeper object may grow the list of lists, moving (not copying) each list: its pairs stay put.
    static_assert(std::is_nothrow_move_constructible_v<ObjectScratch> &&
                  std::is_nothrow_move_constructible_v<std::vector<Json>>);
    if (objectScratch_.size() < depth) {
        objectScratch_.resize(depth);
    }
    objectScratch_[depth - 1].members.clear();
    objectScratch_[depth - 1].keys.clear();
    SkipSpace();
    if (!Take('}')) {
        for (;;) {
            std::string_view key;
            ObjectScratch& scratch = objectScratch_[depth - 1];
            if (!Take('"') || !Key(key) || scratch.keys.Repeated(key)) {
                return false;  // a repeated key keeps its first place and last value: the library's builder
            }
            SkipSpace();
            if (!Take(':')) {
                return false;
            }
            SkipSpace();
            scratch.members.emplace_back(key, Json());
            if (!Value(scratch.members.back().second, depth)) {
                return false;
            }
            SkipSpace();
            if (Take('}')) {
                break;
            }
            if (!Take(',')) {
                return false;
            }
            SkipSpace();
        }
    }
    auto& members = objectScratch_[depth - 1].members;
    out = Json(Json::value_t::object);  // Json::object() goes through an initializer list
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(members.size());
    for (auto& [key, value] : members) {
        object.emplace_back(std::string(key), std::move(value));
    }
    return true;
}

bool JsonReader::Array(Json& out, size_t depth) {
    ++at_;
    // Gathered apart first like an object's pairs, so that the array is allocated once at its size.
    if (arrayScratch_.size() < depth) {
        arrayScratch_.resize(depth);
    }
    arrayScratch_[depth - 1].clear();
    SkipSpace();
    if (!Take(']')) {
        for (;;) {
            auto& gathered = arrayScratch_[depth - 1];
            gathered.emplace_back();
            if (!Value(gathered.back(), depth)) {
                return false;
            }
            SkipSpace();
            if (Take(']')) {
                break;
            }
            if (!Take(',')) {
                return false;
            }
            SkipSpace();
        }
    }
    auto& gathered = arrayScratch_[depth - 1];
    out = Json(Json::value_t::array);
    auto& items = out.get_ref<Json::array_t&>();
    items.reserve(gathered.size());
    std::move(gathered.begin(), gathered.end(), std::back_inserter(items));
    return true;
}

bool JsonReader::String(Json& out) {
    size_t start = at_;
    PlainRun();
    if (Peek() == '"') {
        out = std::string(text_, start, at_ - start);
        ++at_;
        return true;
    }
    std::string value(text_, start, at_ - start);
    if (!Text(value)) {
        return false;
    }
    out = std::move(value);
    return true;
}

bool JsonReader::StringView(std::string_view& out, std::string& scratch) {
    size_t start = at_;
    PlainRun();
    if (Peek() == '"') {
        out = std::string_view(text_).substr(start, at_ - start);
        ++at_;
        return true;
    }
    scratch.assign(text_, start, at_ - start);
    if (!Text(scratch)) {
        return false;
    }
    out = scratch;
    return true;
}

bool JsonReader::Text(std::string& out) {
    for (;;) {
        if (Peek() == '"') {
            ++at_;
            return true;
        }
        if (Peek() != '\\' || !Escape(out)) {
            return false;  // the end of the text, a control character or a byte that is not UTF-8
        }
        size_t start = at_;
        PlainRun();
        out.append(text_, start, at_ - start);
    }
}

bool JsonReader::Key(std::string_view& out) {
    size_t start = at_;
    PlainRun();
    if (Peek() != '"') {
        return false;
    }
    out = std::string_view(text_).substr(start, at_ - start);
    ++at_;
    return true;
}

bool JsonReader::Escape(std::string& out) {
    ++at_;
    char c = Peek();
    ++at_;
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
    }
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = HexValue(Peek());
        if (digit < 0) {
            return false;
        }
        code = code * 16 + static_cast<unsigned>(digit);
        ++at_;
    }
    if (code >= 0xD800 && code <= 0xDFFF) {
        return false;  // pairs are left to the library
    }
    AppendUtf8(code, out);
    return true;
}

bool JsonReader::Number(Json& out) {
    size_t start = at_;
    Take('-');
    if (!Take('0')) {
        if (!IsDigit(Peek())) {
            return false;
        }
        while (IsDigit(Peek())) {
            ++at_;
        }
    }
    bool integer = true;
    if (Take('.')) {
        integer = false;
        if (!IsDigit(Peek())) {
            return false;
        }
        while (IsDigit(Peek())) {
            ++at_;
        }
    }
    if (Peek() == 'e' || Peek() == 'E') {
        integer = false;
        ++at_;
        if (!Take('+')) {
            Take('-');
        }
        if (!IsDigit(Peek())) {
            return false;
        }
        while (IsDigit(Peek())) {
            ++at_;
        }
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    if (integer) {
        // Like the library: a minus sign makes a signed integer, anything else an unsigned one.
        if (*first == '-') {
            std::int64_t value = 0;
            auto result = std::from_chars(first, last, value);
            out = value;
            return result.ec == std::errc() && result.ptr == last;
        }
        std::uint64_t value = 0;
        auto result = std::from_chars(first, last, value);
        out = value;
        return result.ec == std::errc() && result.ptr == last;
    }
#ifdef __cpp_lib_to_chars
    // Correctly rounded like the library's strtod, at a fraction of its cost, and deaf to the locale.
    double value = 0;
    auto result = std::from_chars(first, last, value);
    out = value;
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
#else
    // The library's own conversion; a locale whose decimal point is not '.' stops it short.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(first, &end);
    out = value;
    return end == last && errno == 0 && std::isfinite(value);
#endif
}

bool JsonReader::Literal(std::string_view word) {
    if (text_.compare(at_, word.size(), word) != 0) {
        return false;
    }
    at_ += word.size();
    return true;
}

bool JsonReader::Word(std::string_view word, Json value, Json& out) {
    if (!Literal(word)) {
        return false;
    }
    out = std::move(value);
    return true;
}

void JsonReader::PlainRun() {
    for (;;) {
        at_ = AsciiRun::PlainJsonEnd(text_, at_);
        if (at_ >= text_.size() || static_cast<unsigned char>(text_[at_]) < 0x80) {
            return;
        }
        size_t length = Utf8SequenceLength(std::string_view(text_).substr(at_));
        if (length == 0) {
            return;
        }
        at_ += length;
    }
}

void JsonReader::SkipSpaceRun() {
    at_ = AsciiRun::SpaceEnd(text_, at_);
}

}  // namespace engine
