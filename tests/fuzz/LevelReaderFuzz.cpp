#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "JsonAgreement.h"
#include "engine/core/Log.h"
#include "level/LevelReader.h"

namespace fuzz {

void LevelReader(const uint8_t* data, size_t size) {
    FuzzWorld::Get();
    engine::LogCapture log;
    JsonAgreement::Check(FuzzWorld::Text(data, size));
    // Read as the board reads it: a grid too large to lay out is kept without cells.
    LevelReadResult result = ::LevelReader::Read(FuzzWorld::Text(data, size));
    // A level that reads must be one the board can lay out cell by cell.
    for (const GridData& grid : result.grids) {
        for (int c = 0; c < grid.width; ++c) {
            for (int r = 0; r < grid.height; ++r) {
                (void)grid.CellAt(c, r);
            }
        }
    }
}

}  // namespace fuzz
