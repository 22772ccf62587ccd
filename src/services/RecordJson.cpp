#include "services/RecordJson.h"

#include <cmath>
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
        std::string shown = engine::JsonPreview(got);
        throw RecordJsonError(std::string("expected ") + what + ", got " + shown);
    }
}

void RecordJson::ExpectFinite(double value) {
    if (!std::isfinite(value)) {
        throw RecordJsonError(std::string("value ") +
                              (std::isnan(value) ? "nan"
                               : value > 0       ? "inf"
                                                 : "-inf") +
                              " is not a finite number");
    }
}

void RecordJson::ExpectUtf8(const std::string& text) {
    if (!CompactJson::IsUtf8(text)) {
        throw RecordJsonError("text is not valid UTF-8");
    }
}

// An index joins without a colon: "iap" and "[0]: expected a number" give "iap[0]: expected a
// number", while "Price" before "expected a number" gets ": ".
RecordJsonError RecordJson::Within(const std::string& place, const RecordJsonError& e) {
    return RecordJsonError(place + (e.what()[0] == '[' ? "" : ": ") + e.what());
}

// Going through text gives the double nearest the short decimal, so a later dump prints those
// digits instead of the widened float's.
engine::Json RecordJson::ShortestFloat(float value) {
    return std::strtod(engine::ShortestFloatText(value).c_str(), nullptr);
}

}  // namespace zentik
