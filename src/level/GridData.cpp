/*
 * Answers questions about a grid's cells and converts grids to and from JSON. Keys, reflection and
 * writing all walk ForEachField, so a field added there reaches them without a change here.
 * Reading is handed to GridDataSax, whose error text becomes the exception.
 */
#include "level/GridData.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "level/GridDataSax.h"

namespace {

engine::Json LevelFileValue(engine::Vec3 v) {
    engine::Json j = engine::Json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

engine::Json LevelFileValue(const std::vector<engine::Vec3>& path) {
    engine::Json j = engine::Json::array();
    for (const auto& step : path) {
        j.push_back(LevelFileValue(step));
    }
    return j;
}

// Written as its number, since the reader takes only integers for an enum field.
engine::Json LevelFileValue(AnimType kind) {
    return static_cast<int>(kind);
}

template <class T>
engine::Json LevelFileValue(const T& value) {
    return value;
}

}  // namespace

int GridData::CellCount() const {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // Multiplied in 64 bits so that it cannot overflow: 100000 by 100000 gives 10000000000, which
    // is cut to INT32_MAX.
    long long cells = static_cast<long long>(width) * static_cast<long long>(height);
    return cells > INT32_MAX ? INT32_MAX : static_cast<int>(cells);
}

int GridData::CellAt(int column, int row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return 0;
    }
    // Cells are stored column after column: with height 5, column 2, row 3 is entry 2 * 5 + 3 =
    // 13.
    size_t index = static_cast<size_t>(column) * static_cast<size_t>(height) + static_cast<size_t>(row);
    return index < gridIndex.size() ? gridIndex[index] : 0;
}

engine::Vec2 GridData::CellPosition(int column, int row) const {
    // Integer halves: width 5 spans -2 to 2, width 4 spans -2 to 1.
    return {static_cast<float>(column - width / 2), static_cast<float>(row - height / 2)};
}

const std::vector<std::string_view>& GridData::Keys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> names;
        GridData grid;
        ForEachField(grid, [&](const char* key, const auto&) { names.emplace_back(key); });
        return names;
    }();
    return keys;
}

bool GridData::IsKnownKey(std::string_view key) {
    const auto& keys = Keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void GridData::Reflect(engine::Fields& f) {
    ForEachField(*this, [&f](const char* key, auto& field) { f(key, field); });
}

void to_json(engine::Json& json, const GridData& grid) {
    json = engine::Json::object();
    GridData::ForEachField(
        grid, [&json](const char* key, const auto& field) { json[key] = LevelFileValue(field); });
}

void from_json(const engine::Json& json, GridData& grid) {
    std::string error;
    // On failure the grid keeps its earlier values, as ReadGrid assigns it only after a clean
    // read.
    if (!GridDataSax::ReadGrid(json, grid, error)) {
        throw std::invalid_argument(error);
    }
}
