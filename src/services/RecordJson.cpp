#include "services/RecordJson.h"

#include <cstdlib>

namespace zentik {

engine::Json RecordJson::Parse(const std::string& text) {
    engine::Json json;
    std::string error;
    if (!engine::ParseJson(text, json, error)) {
        throw RecordJsonError(error);
    }
    return json;
}

void RecordJson::Expect(bool ok, const char* what, const engine::Json& got) {
    if (!ok) {
        std::string shown = got.dump();
        if (shown.size() > 40) {
            shown = shown.substr(0, 37) + "...";
        }
        throw RecordJsonError(std::string("expected ") + what + ", got " + shown);
    }
}

engine::Json RecordJson::ShortestFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace zentik
