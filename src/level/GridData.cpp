#include "level/GridData.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "level/GridDataSax.h"

namespace {

engine::Json Vec3ToJson(engine::Vec3 v) {
    engine::Json j = engine::Json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

}  // namespace

int GridData::CellCount() const {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    long long cells = static_cast<long long>(width) * static_cast<long long>(height);
    return cells > INT32_MAX ? INT32_MAX : static_cast<int>(cells);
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
    std::string error;
    if (!GridDataSax::ReadGrid(json, grid, error)) {
        throw std::invalid_argument(error);
    }
}
