#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"
#include "framework/IScrollViewDelegate.h"
#include "framework/IScrollViewExCell.h"

namespace zentik::framework {

/// A scroll view for long lists of cells of varying extent along one axis. Only the cells in
/// view plus one on each side have scene objects; removed cells can be kept as spares for reuse.
///
/// Layout expects the content rectangle's pivot at its leading edge (top for a vertical view,
/// left for a horizontal one) and at the view's own pivot when scrolled to the start, and cell
/// rectangles pivoted at their centre: the scroll position is the content's local y (vertical)
/// or its negated local x (horizontal).
class ScrollViewEx : public engine::ScrollRect {
  public:
    struct CellInfo {
        int32_t index = 0;
        float height = 0;
        float posToBound = 0;
        float topToBound = 0;
    };

    IScrollViewDelegate* ScrollViewDelegate = nullptr;

    ScrollViewEx();

    /// Rebuilds the layout from the delegate and shows the cells at the start of the list.
    void FillCells();
    /// time in seconds; below 0.001 the move is immediate. An index outside the list does nothing.
    void ScrollToIndex(int32_t index, float time);
    void ScrollByOffset(float offset, float time);
    /// Returns a cell to the spares, or destroys it when spares are off.
    void ReleaseCell(IScrollViewExCell* cell);

    void Reflect(engine::Fields& f) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetEnableObjectPool(bool enable) { EnableObjectPool = enable; }
    /// The displayed cell indices in ascending order.
    std::vector<int32_t> DisplayedIndices() const;
    int spareCount() const { return static_cast<int>(m_CellPool.size()); }
    bool isMoving() const { return m_Moving; }

  protected:
    /// A cell with a weak handle to the object that owns it, so a cell destroyed by someone else
    /// reads as gone instead of dangling.
    struct CellHandle {
        IScrollViewExCell* cell = nullptr;
        engine::Ref<engine::SceneObject> object;
        IScrollViewExCell* get() const { return object ? cell : nullptr; }
    };

    std::vector<CellHandle> m_CellPool;

  private:
    engine::RectTransform& m_ThisUIRect();
    engine::RectTransform& Content() const;
    bool IsVertical() const { return vertical; }
    float ScrollPosition() const;
    float ViewExtent();

    void RefreshCells();
    void AddCell(int32_t index);
    void RemoveCell(int32_t index);
    void AddCellRange(int32_t from, int32_t to);
    void RemoveCellRange(int32_t from, int32_t to);
    IScrollViewExCell* AllocateCell();
    void UpdateRange(int32_t start, int32_t end);
    void OnValueChanged(engine::Vec2 value);
    static engine::RectTransform& CellRect(IScrollViewExCell& cell);

    bool EnableObjectPool = false;
    engine::Ref<engine::RectTransform> _thisUIRect;
    std::vector<CellInfo> m_CellInfoList;
    std::unordered_map<int32_t, CellHandle> m_CellDict;
    int32_t m_PreStartIndex = -1;
    int32_t m_PreEndIndex = -1;
    engine::Vec2 m_Velocity{};
    engine::Vec3 m_MoveTargetPosition{};
    bool m_Moving = false;
    float m_MoveTime = 0;
    engine::ListenerId valueChangedListener_ = 0;
};

}  // namespace zentik::framework
