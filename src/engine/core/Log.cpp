#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
bool g_verbose = false;
int g_errorCount = 0;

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
    if (level == LogLevel::Error) {
        ++g_errorCount;
    }
    if (g_capture != nullptr) {
        g_capture->entries_.push_back({level, message});
        return;
    }
    if (level == LogLevel::Info && !g_verbose) {
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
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

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& e : entries_) {
        if (e.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
