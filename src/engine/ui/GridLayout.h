#pragma once

#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

/// Lays out the active children of its object in a grid of fixed cells, row by row from the top,
/// the columns centred in its rectangle. It lays out again whenever the number of children or of
/// active children changes (rows cloned into a list, a template row kept inactive beside them),
/// and, with fitHeight, makes its own rectangle as tall as the rows so a ScrollRect can scroll it.
/// It drives the children's anchors, pivot, size and position.
class GridLayout : public Component {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 1;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitHeight = true;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void Update() override;

    /// Places the children now.
    void Layout();
    /// The height the rows need, paddings included.
    float PreferredHeight(int childCount) const;

  private:
    size_t lastChildren_ = static_cast<size_t>(-1);
    size_t lastActive_ = static_cast<size_t>(-1);
};

}  // namespace engine
