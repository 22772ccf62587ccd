/*
 * Turns vectors, colours and text into Json values and back, and words the messages for text that
 * cannot be read. Parsing goes two ways: the quick JsonReader tries first, and whatever it refuses
 * is parsed again by the library, whose events JsonBuilder assembles into a tree. That second pass
 * either yields the value, as for a repeated key, or leaves a byte offset and a reason that become
 * one line of error text. A parse or conversion that fails leaves the caller's value as it was.
 */
#include "engine/data/Json.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonReader.h"

namespace engine {

Json ToJson(Vec2 v) {
    return Json::array({v.x, v.y});
}
Json ToJson(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
Json ToJson(Color c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

namespace {
// Fills as many entries as the array has and leaves the rest, so a caller's defaults stand for
// numbers not given. A refusal can come after some entries were written, so a caller that must
// keep its value reads into a local array first.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!IsFloatNumber(j[i])) {
            return false;
        }
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}
}  // namespace

bool FromJson(const Json& j, Vec2& out) {
    float f[2] = {0, 0};
    if (!ReadFloats(j, f, 2, 2)) {
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool FromJson(const Json& j, Vec3& out) {
    float f[3] = {0, 0, 0};
    if (!ReadFloats(j, f, 3, 3)) {
        return false;
    }
    out = {f[0], f[1], f[2]};
    return true;
}

bool FromJson(const Json& j, Color& out) {
    // Alpha starts at 1 because three numbers are enough: [0.2, 0.4, 0.6] gives an opaque colour,
    // and a fourth number replaces the 1.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4)) {
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool IsFloatNumber(const Json& j) {
    if (!j.is_number()) {
        return false;
    }
    double v = j.get<double>();
    // 1e39 is finite as a double but past the largest float, about 3.4e38, so it is refused.
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

void LineAndColumn(const std::string& text, size_t offset, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

namespace {

/// Builds a value from parser events. The library's own builder looks every key up in the object so
/// far, which is linear in an insertion-ordered object and makes a large object quadratic to read;
/// this one keeps an index of the keys of each open object. It also refuses nesting past the limit.
class JsonBuilder final : public nlohmann::json_sax<Json> {
  public:
    Json root;
    // Tells a stop made by Open() from a syntax error: the library reports nothing when a handler
    // returns false.
    bool tooDeep = false;
    size_t errorPosition = 0;
    std::string errorMessage;

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool value) override { return Put(Json(value)); }
    bool number_integer(number_integer_t value) override { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Put(Json(value)); }
    bool string(string_t& value) override { return Put(Json(std::move(value))); }
    // JSON text has no binary values; the interface demands the override.
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*elements*/) override { return Open(Json::object()); }
    bool start_array(std::size_t /*elements*/) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // The parser gives a key before its value, so the member is made with a null value at once and
    // slot_ points at it for Place() to fill.
    bool key(string_t& name) override {
        Frame& top = open_.back();
        auto& members = top.value->get_ref<Json::object_t&>();
        if (Json* existing = top.Find(members, name)) {
            slot_ = existing;  // a repeated key: first place, last value
            return true;
        }
        // Appended as to a plain vector: the ordered map's own emplace would search all the keys
        // again.
        members.emplace_back(std::move(name), nullptr);
        top.Added(members);
        slot_ = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& ex) override {
        // The parser stands just after the character it could not take.
        errorPosition = position == 0 ? 0 : position - 1;
        errorMessage = ex.what();
        return false;
    }

  private:
    // Small objects are searched directly; an index pays from this many keys on.
    static constexpr size_t kIndexFrom = 16;

    struct Frame {
        // Points into the parent's storage. That storage does not grow while this container is
        // open, since new values go to the innermost one, so the pointer stays good until Close().
        Json* value;
        // Positions instead of pointers, because the pairs move when the object grows. Empty until
        // the object has kIndexFrom keys.
        std::unordered_map<std::string, size_t> index;

        Json* Find(Json::object_t& members, const std::string& name) const {
            if (!index.empty()) {
                auto it = index.find(name);
                return it == index.end() ? nullptr : &std::next(members.begin(), Offset(it->second))->second;
            }
            for (auto& [key, value] : members) {
                if (key == name) {
                    return &value;
                }
            }
            return nullptr;
        }
        // Runs after the member was appended: the sixteenth key builds the index over all sixteen,
        // and each later one adds its own position, the last.
        void Added(const Json::object_t& members) {
            if (!index.empty()) {
                index.emplace(members.back().first, members.size() - 1);
            } else if (members.size() >= kIndexFrom) {
                size_t i = 0;
                for (const auto& member : members) {
                    index.emplace(member.first, i++);
                }
            }
        }
        static std::ptrdiff_t Offset(size_t i) { return static_cast<std::ptrdiff_t>(i); }
    };

    // Puts a value where the parser stands: at the root, at the end of an array or in the slot of
    // the last key. The address returned is the final one, which Open() needs because children are
    // built in place.
    Json* Place(Json&& value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& top = *open_.back().value;
        if (top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            // Growth may move earlier items, but those are closed and no frame points at them.
            items.push_back(std::move(value));
            return &items.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Put(Json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json&& container) {
        // With 256 containers open, the next bracket is refused before anything is stored.
        if (open_.size() >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        open_.push_back({Place(std::move(container)), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    std::vector<Frame> open_;
    Json* slot_ = nullptr;
};

/// Byte offset of the bracket that opens nesting level `depth` (1 = the outermost), outside strings.
size_t OffsetOfDepth(const std::string& text, size_t depth) {
    // The parser got as far as the bracket looked for, so the brackets before it are balanced and
    // the level does not drop below zero.
    size_t level = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // The escaped character is passed over, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++level == depth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return text.size();
}

/// The library's message without its "[json.exception...]" prefix, on one line and short.
std::string Reason(const std::string& what) {
    // A syntax message carries the library's own line and column before these words; cutting here
    // leaves the place to Where(). Other messages lose just the bracketed prefix, and one with
    // neither is kept whole.
    auto pos = what.find("syntax error");
    if (pos == std::string::npos) {
        pos = what.find("] ");
        pos = pos == std::string::npos ? 0 : pos + 2;
    }
    return EscapeForLog(Utf8Prefix(what.substr(pos), 160));
}

std::string Where(const std::string& text, size_t offset) {
    size_t line = 0, column = 0;
    LineAndColumn(text, offset, line, column);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// Appends until out passes limit; the levels still open then add only a little punctuation. A
// result longer than limit is how JsonPreview() knows that something was cut.
void AppendPreview(const Json& value, std::string& out, size_t limit) {
    if (out.size() > limit) {
        return;
    }
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            out += first ? "" : ",";
            first = false;
            // Wrapped as a string value, the key gets its quotes and escapes from the string
            // branch below.
            AppendPreview(Json(Utf8Prefix(it.key(), limit)), out, limit);
            out += ':';
            AppendPreview(it.value(), out, limit);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            out += first ? "" : ",";
            first = false;
            AppendPreview(*it, out, limit);
        }
        out += ']';
    } else if (value.is_string()) {
        // Only a prefix is copied, so a huge string costs little. The replace handler keeps dump()
        // from throwing on bytes that are not UTF-8.
        Json cut = Utf8Prefix(value.get_ref<const std::string&>(), limit + 1);
        out += cut.dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

bool ParseJson(const std::string& text, Json& out, std::string& error) {
    // A refusal is not yet an error: JsonReader also gives up on repeated keys, escaped keys,
    // surrogate pairs and integers past 64 bits, which the library reads.
    if (JsonReader::Read(text, out)) {
        return true;
    }
    JsonBuilder builder;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        // The parser reports through the builder; anything else (out of memory) still names no crash.
        error = "cannot read: " + Reason(e.what());
        return false;
    }
    if (parsed) {
        out = std::move(builder.root);
        return true;
    }
    if (builder.tooDeep) {
        // The builder refused level 257, one past the limit, so that is the bracket to look up.
        error = Where(text, OffsetOfDepth(text, kMaxJsonDepth + 1)) + "nested deeper than " +
                std::to_string(kMaxJsonDepth) + " arrays and objects";
    } else {
        error = Where(text, builder.errorPosition) + Reason(builder.errorMessage);
    }
    return false;
}

std::string JsonPreview(const Json& value, size_t maxBytes) {
    std::string out;
    AppendPreview(value, out, maxBytes);
    if (out.size() > maxBytes) {
        // Three bytes are kept back for the dots; the test keeps the unsigned subtraction from
        // wrapping when maxBytes is below 3.
        out = Utf8Prefix(out, maxBytes > 3 ? maxBytes - 3 : 0) + "...";
    }
    return out;
}

}  // namespace engine
