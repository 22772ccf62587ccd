#pragma once

#include <cstdint>

#include "engine/core/SceneObject.h"

namespace zentik::framework {

/// One cell object of a ScrollViewEx. Its scene object carries a RectTransform and owns the cell
/// (usually the cell is a component of it), so destroying the object ends the cell.
class IScrollViewExCell {
  public:
    virtual ~IScrollViewExCell() = default;
    virtual engine::SceneObject& sceneObject() const = 0;
    virtual void BindCellIndex(int32_t index) = 0;
    virtual void UnBindCellIndex() = 0;
};

}  // namespace zentik::framework
