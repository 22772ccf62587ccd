#include "services/RecordJson.h"

#include <cstdlib>

#include "engine/core/FloatText.h"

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
    return std::strtod(engine::ShortestFloatText(value).c_str(), nullptr);
}

}  // namespace zentik
