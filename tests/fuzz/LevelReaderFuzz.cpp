#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "engine/core/Log.h"
#include "level/GridDataSax.h"

namespace fuzz {

void LevelReader(const uint8_t* data, size_t size) {
    FuzzWorld::Get();
    engine::LogCapture log;
    std::vector<GridData> grids;
    std::string error;
    std::vector<std::string> warnings;
    if (GridDataSax::ReadFile(FuzzWorld::Text(data, size), grids, error, warnings) !=
        GridDataSax::Outcome::Read) {
        return;
    }
    // A level that reads must be one the board can lay out cell by cell.
    for (const GridData& grid : grids) {
        for (int c = 0; c < grid.width; ++c) {
            for (int r = 0; r < grid.height; ++r) {
                (void)grid.CellAt(c, r);
            }
        }
    }
}

}  // namespace fuzz
