#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The process log: error, warning and info lines to stderr, or to a capture sink.
class Log {
  public:
    static void Error(const std::string& message);
    static void Warning(const std::string& message);
    static void Info(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    /// Info lines are dropped unless verbose; errors and warnings always show.
    static void SetVerbose(bool verbose);
    static int ErrorCount();
};

/// Text made safe for one log line: control characters (C0, DEL, C1) and bytes that are not UTF-8
/// become escapes such as \n, \x1b or \u009b, so that data can never forge or colour a line; valid
/// UTF-8, Chinese included, stays as it is. Log applies it to every message.
std::string EscapeForLog(std::string_view text);

/// The longest start of text of at most maxBytes that does not cut a UTF-8 character in two.
std::string Utf8Prefix(std::string_view text, size_t maxBytes);

/// Collects every log line while it lives, instead of printing it (tests assert on the game's messages).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    bool HasErrors() const { return !Messages(LogLevel::Error).empty(); }
    void Clear() { entries_.clear(); }

  private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

}  // namespace engine
