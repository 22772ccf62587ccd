#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Fields.h"
#include "engine/data/Json.h"
#include "level/AnimType.h"

/// One rectangular grid of a level: its cells, where it lies and how it moves and turns.
/// Cell codes: 0 empty, 1 good cube (a coin on a bonus level), 2 bad cube.
struct GridData {
    std::string levelId = "001";
    int width = 0;
    int height = 0;
    AnimType animType = AnimType::Idle;
    float moveDelay = 0;
    bool isAlone = false;
    std::vector<float> moveDuration;
    std::vector<engine::Vec3> movePath;
    int moveEase = 7;  // in-out-quad
    float rotateDuration = 0;
    float rotateDelay = 0;
    float angle = 0;
    int rotateEase = 1;      // linear
    int rotateLoopType = 2;  // incremental
    engine::Vec3 girdPos;
    std::vector<int> gridIndex;
    bool isFixed = false;

    GridData() = default;
    /// Copies every value; the copy's lists are its own, so changing them leaves the source alone.
    GridData(const GridData& other) = default;
    GridData& operator=(const GridData& other) = default;

    /// width × height, or 0 when either is not positive.
    int CellCount() const;
    /// The code of column c, row r (lowest row first); cells the list does not reach are empty.
    int CellAt(int column, int row) const;
    /// Grid-local position of a cell: the middle column and row lie at 0.
    engine::Vec2 CellPosition(int column, int row) const;

    /// Calls visit(key, field) for every field, in declared order: the one list of the fields, from
    /// which the keys, the reflection, the level-file writer and the reader are all made.
    template <class Grid, class Visit>
    static void ForEachField(Grid& grid, Visit&& visit) {
        visit("levelId", grid.levelId);
        visit("width", grid.width);
        visit("height", grid.height);
        visit("animType", grid.animType);
        visit("moveDelay", grid.moveDelay);
        visit("isAlone", grid.isAlone);
        visit("moveDuration", grid.moveDuration);
        visit("movePath", grid.movePath);
        visit("moveEase", grid.moveEase);
        visit("rotateDuration", grid.rotateDuration);
        visit("rotateDelay", grid.rotateDelay);
        visit("angle", grid.angle);
        visit("rotateEase", grid.rotateEase);
        visit("rotateLoopType", grid.rotateLoopType);
        visit("girdPos", grid.girdPos);
        visit("gridIndex", grid.gridIndex);
        visit("isFixed", grid.isFixed);
    }

    /// The keys a level file may give a grid, in declared order.
    static const std::vector<std::string_view>& Keys();
    static bool IsKnownKey(std::string_view key);

    void Reflect(engine::Fields& f);
};

/// The level-file form: field names as keys, vectors as {"x", "y", "z"}.
void to_json(engine::Json& json, const GridData& grid);
/// Absent keys keep their defaults and unknown keys are ignored; a value of the wrong kind
/// throws std::invalid_argument naming the key.
void from_json(const engine::Json& json, GridData& grid);
