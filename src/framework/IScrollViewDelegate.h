#pragma once

#include <cstdint>

#include "framework/IScrollViewExCell.h"

namespace zentik::framework {

/// Supplies a ScrollViewEx with its cells: how many, how long each is along the scroll axis,
/// and new cell objects when no spare is left.
class IScrollViewDelegate {
  public:
    virtual ~IScrollViewDelegate() = default;
    virtual float GetScrollViewCellWidthOrHeightByIndex(int32_t index) = 0;
    virtual int32_t GetCellCounts() = 0;
    virtual IScrollViewExCell* CreateCell() = 0;
};

}  // namespace zentik::framework
