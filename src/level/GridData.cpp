#include "level/GridData.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(std::string_view key, const char* expected, const engine::Json& value) {
    std::string shown = value.dump();
    if (shown.size() > 40) {
        shown = shown.substr(0, 37) + "...";
    }
    throw std::invalid_argument("\"" + std::string(key) + "\": expected " + expected + ", got " + shown);
}

int ReadInt(std::string_view key, const engine::Json& value) {
    if (!value.is_number_integer()) {
        Fail(key, "an integer", value);
    }
    auto wide = value.get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) {
        Fail(key, "a 32-bit integer", value);
    }
    return static_cast<int>(wide);
}

float ReadFloat(std::string_view key, const engine::Json& value) {
    if (!value.is_number()) {
        Fail(key, "a number", value);
    }
    return value.get<float>();
}

bool ReadBool(std::string_view key, const engine::Json& value) {
    if (!value.is_boolean()) {
        Fail(key, "true or false", value);
    }
    return value.get<bool>();
}

engine::Vec3 ReadVec3(std::string_view key, const engine::Json& value) {
    if (!value.is_object()) {
        Fail(key, "an object with \"x\", \"y\" and \"z\"", value);
    }
    engine::Vec3 v;
    float* axes[] = {&v.x, &v.y, &v.z};
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (auto it = value.find(names[i]); it != value.end()) {
            *axes[i] = ReadFloat(std::string(key) + "." + names[i], *it);
        }
    }
    return v;
}

template <class T, class ReadOne>
std::vector<T> ReadList(std::string_view key, const engine::Json& value, ReadOne readOne) {
    if (!value.is_array()) {
        Fail(key, "an array", value);
    }
    std::vector<T> list;
    list.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        list.push_back(readOne(std::string(key) + "[" + std::to_string(i) + "]", value[i]));
    }
    return list;
}

engine::Json Vec3ToJson(engine::Vec3 v) {
    engine::Json j = engine::Json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

}  // namespace

int GridData::CellCount() const {
    return width > 0 && height > 0 ? width * height : 0;
}

int GridData::CellAt(int column, int row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return 0;
    }
    size_t index = static_cast<size_t>(column) * static_cast<size_t>(height) + static_cast<size_t>(row);
    return index < gridIndex.size() ? gridIndex[index] : 0;
}

engine::Vec2 GridData::CellPosition(int column, int row) const {
    return {static_cast<float>(column - width / 2), static_cast<float>(row - height / 2)};
}

const std::vector<std::string_view>& GridData::Keys() {
    static const std::vector<std::string_view> keys = {
        "levelId",      "width",          "height",   "animType",       "moveDelay",   "isAlone",
        "moveDuration", "movePath",       "moveEase", "rotateDuration", "rotateDelay", "angle",
        "rotateEase",   "rotateLoopType", "girdPos",  "gridIndex",      "isFixed"};
    return keys;
}

bool GridData::IsKnownKey(std::string_view key) {
    const auto& keys = Keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void GridData::Reflect(engine::Fields& f) {
    f("levelId", levelId)("width", width)("height", height)("animType", animType)("moveDelay", moveDelay)(
        "isAlone", isAlone)("moveDuration", moveDuration)("movePath", movePath)("moveEase", moveEase)(
        "rotateDuration", rotateDuration)("rotateDelay", rotateDelay)("angle", angle)(
        "rotateEase", rotateEase)("rotateLoopType", rotateLoopType)("girdPos", girdPos)(
        "gridIndex", gridIndex)("isFixed", isFixed);
}

void to_json(engine::Json& json, const GridData& grid) {
    json = engine::Json::object();
    json["levelId"] = grid.levelId;
    json["width"] = grid.width;
    json["height"] = grid.height;
    json["animType"] = static_cast<int>(grid.animType);
    json["moveDelay"] = grid.moveDelay;
    json["isAlone"] = grid.isAlone;
    json["moveDuration"] = grid.moveDuration;
    engine::Json path = engine::Json::array();
    for (const auto& step : grid.movePath) {
        path.push_back(Vec3ToJson(step));
    }
    json["movePath"] = std::move(path);
    json["moveEase"] = grid.moveEase;
    json["rotateDuration"] = grid.rotateDuration;
    json["rotateDelay"] = grid.rotateDelay;
    json["angle"] = grid.angle;
    json["rotateEase"] = grid.rotateEase;
    json["rotateLoopType"] = grid.rotateLoopType;
    json["girdPos"] = Vec3ToJson(grid.girdPos);
    json["gridIndex"] = grid.gridIndex;
    json["isFixed"] = grid.isFixed;
}

void from_json(const engine::Json& json, GridData& grid) {
    if (!json.is_object()) {
        Fail("grid", "an object", json);
    }
    grid = GridData();
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const engine::Json& value = it.value();
        if (key == "levelId") {
            if (!value.is_string()) {
                Fail(key, "a string", value);
            }
            grid.levelId = value.get<std::string>();
        } else if (key == "width") {
            grid.width = ReadInt(key, value);
        } else if (key == "height") {
            grid.height = ReadInt(key, value);
        } else if (key == "animType") {
            grid.animType = static_cast<AnimType>(ReadInt(key, value));
        } else if (key == "moveDelay") {
            grid.moveDelay = ReadFloat(key, value);
        } else if (key == "isAlone") {
            grid.isAlone = ReadBool(key, value);
        } else if (key == "moveDuration") {
            grid.moveDuration = ReadList<float>(key, value, ReadFloat);
        } else if (key == "movePath") {
            grid.movePath = ReadList<engine::Vec3>(key, value, ReadVec3);
        } else if (key == "moveEase") {
            grid.moveEase = ReadInt(key, value);
        } else if (key == "rotateDuration") {
            grid.rotateDuration = ReadFloat(key, value);
        } else if (key == "rotateDelay") {
            grid.rotateDelay = ReadFloat(key, value);
        } else if (key == "angle") {
            grid.angle = ReadFloat(key, value);
        } else if (key == "rotateEase") {
            grid.rotateEase = ReadInt(key, value);
        } else if (key == "rotateLoopType") {
            grid.rotateLoopType = ReadInt(key, value);
        } else if (key == "girdPos") {
            grid.girdPos = ReadVec3(key, value);
        } else if (key == "gridIndex") {
            grid.gridIndex = ReadList<int>(key, value, ReadInt);
        } else if (key == "isFixed") {
            grid.isFixed = ReadBool(key, value);
        }
        // Any other key names no field and is ignored.
    }
}
