#include "engine/data/Json.h"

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
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            return false;
        }
        out[i] = j[i].get<float>();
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
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4)) {
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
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

bool ParseJson(const std::string& text, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        size_t line = 0, column = 0;
        LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1, line, column);
        std::string what = e.what();
        auto pos = what.find("syntax error");
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                (pos != std::string::npos ? what.substr(pos) : what);
        return false;
    }
}

}  // namespace engine
