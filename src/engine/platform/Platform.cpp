/*
 * Keeps one process-wide pointer to the platform, not owned here, and checks web addresses.
 * SetCurrent must come before Current, which throws while no platform is set.
 */
#include "engine/platform/Platform.h"

#include <stdexcept>

namespace engine {

namespace {
Platform* g_platform = nullptr;
}

Platform& Platform::Current() {
    if (g_platform == nullptr) {
        throw std::logic_error("no platform has been set");
    }
    return *g_platform;
}

void Platform::SetCurrent(Platform* platform) {
    g_platform = platform;
}
bool Platform::HasCurrent() {
    return g_platform != nullptr;
}

bool IsWebAddress(const std::string& url) {
    auto starts = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!starts("http://") && !starts("https://")) {
        return false;
    }
    for (char c : url) {
        // Without the cast, bytes from 0x80 up could count as negative and be refused; a space,
        // 0x20, is refused.
        if (static_cast<unsigned char>(c) < 0x21 || c == '"' || c == '\'' || c == '`' || c == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace engine
