/*
 * Places child rectangles in a grid and can size its own rectangle to match. Layout records the
 * child counts it worked from, and Update compares them each time to decide whether to run it
 * again. Changing cellSize, spacing or the order of children alone does not trigger that, so such
 * changes need a direct call to Layout.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
size_t ActiveChildren(const SceneObject& obj) {
    const auto& children = obj.children();
    return static_cast<size_t>(std::count_if(children.begin(), children.end(),
                                             [](const SceneObject* c) { return c->activeSelf(); }));
}
}  // namespace

void GridLayout::Reflect(Fields& f) {
    f("cellSize", cellSize)("spacing", spacing)("columns", columns)("paddingTop", paddingTop)(
        "paddingBottom", paddingBottom)("fitHeight", fitHeight);
}

void GridLayout::OnEnable() {
    Layout();
}

void GridLayout::Update() {
    if (sceneObject().children().size() != lastChildren_ || ActiveChildren(sceneObject()) != lastActive_) {
        Layout();
    }
}

float GridLayout::PreferredHeight(int childCount) const {
    int perRow = std::max(1, columns);
    // Rounds up so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (childCount + perRow - 1) / perRow;
    float cells =
        rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0;
    return paddingTop + cells + paddingBottom;
}

void GridLayout::Layout() {
    SceneObject& self = sceneObject();
    lastChildren_ = self.children().size();
    lastActive_ = ActiveChildren(self);
    int perRow = std::max(1, columns);
    float rowWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    int index = 0;
    for (SceneObject* child : self.children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr || !child->activeSelf()) {
            continue;
        }
        int column = index % perRow;
        int row = index / perRow;
        // Advances only for children that are placed, so skipped ones leave no gap in the grid.
        ++index;
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(cellSize);
        // Offsets are from the parent's top centre to the cell's centre. With 3 columns of width
        // 100 and spacing 10, rowWidth is 320 and the columns land at x = -110, 0 and 110. Rows go
        // down, so y is negative.
        float x = -rowWidth / 2 + cellSize.x / 2 + static_cast<float>(column) * (cellSize.x + spacing.x);
        float y = -paddingTop - cellSize.y / 2 - static_cast<float>(row) * (cellSize.y + spacing.y);
        rect->SetAnchoredPosition({x, y});
    }
    if (fitHeight) {
        if (auto* own = GetComponent<RectTransform>()) {
            // Passes the number of children placed, not lastActive_, which also counts active
            // children without a RectTransform.
            own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredHeight(index));
        }
    }
}

}  // namespace engine
