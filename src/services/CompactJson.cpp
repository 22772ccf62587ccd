#include "services/CompactJson.h"

#include <charconv>

#include "engine/data/AsciiRun.h"
#include "engine/data/Utf8.h"

namespace zentik {

namespace {

void AppendEscape(unsigned char c, std::string& out) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
}

template <class Number>
void AppendInteger(Number value, std::string& out) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

std::string CompactJson::Dump(const engine::Json& json) {
    std::string out;
    Append(json, out);
    return out;
}

bool CompactJson::IsUtf8(std::string_view text) {
    for (size_t at = engine::AsciiRun::End(text, 0); at < text.size(); at = engine::AsciiRun::End(text, at)) {
        size_t length = engine::Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

void CompactJson::Append(const engine::Json& json, std::string& out) {
    switch (json.type()) {
        case engine::Json::value_t::object: {
            out += '{';
            for (auto it = json.begin(); it != json.end(); ++it) {
                out += it == json.begin() ? "" : ",";
                AppendString(it.key(), out);
                out += ':';
                Append(it.value(), out);
            }
            out += '}';
            return;
        }
        case engine::Json::value_t::array: {
            out += '[';
            for (auto it = json.begin(); it != json.end(); ++it) {
                out += it == json.begin() ? "" : ",";
                Append(*it, out);
            }
            out += ']';
            return;
        }
        case engine::Json::value_t::string:
            AppendString(json.get_ref<const std::string&>(), out);
            return;
        case engine::Json::value_t::boolean:
            out += json.get<bool>() ? "true" : "false";
            return;
        case engine::Json::value_t::number_integer:
            AppendInteger(json.get<engine::Json::number_integer_t>(), out);
            return;
        case engine::Json::value_t::number_unsigned:
            AppendInteger(json.get<engine::Json::number_unsigned_t>(), out);
            return;
        default:
            // Null, and floating-point numbers, whose shortest text is the general writer's own.
            out += json.dump();
            return;
    }
}

void CompactJson::AppendString(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    size_t run = 0;
    for (size_t at = engine::AsciiRun::PlainJsonEnd(text, 0); at < text.size();
         at = engine::AsciiRun::PlainJsonEnd(text, at)) {
        auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            size_t length = engine::Utf8SequenceLength(text.substr(at));
            if (length == 0) {
                // The library's own error, so that a caller catches one kind either way.
                throw engine::Json::type_error::create(
                    316, "invalid UTF-8 byte at index " + std::to_string(at), nullptr);
            }
            at += length;
        } else {
            out.append(text.data() + run, at - run);
            AppendEscape(c, out);
            run = ++at;
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

}  // namespace zentik
