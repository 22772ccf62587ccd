/*
 * Turns each message into one escaped line and sends it either to the current LogCapture or to
 * stderr. Error, Warning and Info all go through Write, which counts errors, picks the sink and
 * applies the verbose filter. The sink, the filter and the count are process-wide state; captures
 * form a stack by remembering the one they replaced.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
bool g_verbose = false;
int g_errorCount = 0;

// Length of the well-formed UTF-8 character at text[i] (overlong forms, surrogates and values past
// U+10FFFF are not), or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // The length test must come before the loop below, which reads the following bytes without a
    // bounds check of its own.
    if (length == 0 || lead > 0xF4 || lead == 0xC0 || lead == 0xC1 || i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    unsigned char second = byte(i + 1);
    // These leads allow a narrower second byte. E0 9F BF would spell U+07FF, which fits in two
    // bytes, and ED A0 80 would be the surrogate U+D800.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char kHex[] = "0123456789abcdef";
    out += prefix;
    // Highest digit first, zero-padded: 0x9b with 4 digits gives 009b.
    for (int d = digits - 1; d >= 0; --d) {
        out += kHex[(value >> (4 * d)) & 0xF];
    }
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
}  // namespace

// Escaping the result again changes nothing, because backslashes pass through as ordinary
// printable characters.
std::string EscapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (c < 0x80) {
            AppendHex(out, "\\x", c, 2);
            ++i;
        } else if (size_t length = Utf8Length(text, i); length == 0) {
            // Only one byte is consumed, so decoding picks up again at the next one: E4 followed
            // by 'A' gives \xe4A.
            AppendHex(out, "\\x", c, 2);
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F are encoded as C2 80 to C2 9F, so the second byte is itself the
            // code point. It is in range because Utf8Length returned nonzero.
            AppendHex(out, "\\u", static_cast<unsigned char>(text[i + 1]), 4);  // C1 controls
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string Utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    size_t end = maxBytes;
    // text[end] is the first byte left out. If it continues a character, the cut moves back to
    // that character's lead: 'a' plus a 3-byte character with maxBytes 2 gives "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end));
}

void Log::Error(const std::string& message) {
    Write(LogLevel::Error, message);
}
void Log::Warning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Log::Info(const std::string& message) {
    Write(LogLevel::Info, message);
}

void Log::Write(LogLevel level, const std::string& message) {
    // Counted before the sink is chosen, so captured errors count too.
    if (level == LogLevel::Error) {
        ++g_errorCount;
    }
    // A capture comes before the verbose filter and so also receives info lines that stderr would
    // not show.
    if (g_capture != nullptr) {
        g_capture->entries_.push_back({level, EscapeForLog(message)});
        return;
    }
    if (level == LogLevel::Info && !g_verbose) {
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), EscapeForLog(message).c_str());
}

void Log::SetVerbose(bool verbose) {
    g_verbose = verbose;
}
int Log::ErrorCount() {
    return g_errorCount;
}

LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}
// Captures must end in the reverse order of their creation, or this would put back a sink that is
// no longer the right one.
LogCapture::~LogCapture() {
    g_capture = previous_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == level) {
            out.push_back(e.message);
        }
    }
    return out;
}

// Searches the escaped text, so a fragment holding a real newline never matches. An empty fragment
// matches as soon as there is one entry.
bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& e : entries_) {
        if (e.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
