/*
 * Shows a long list by keeping cells only around the visible part. FillCells asks the delegate for
 * the extents, lays them out in m_CellInfoList and sizes the content; it must run before anything
 * can be shown or scrolled to by index. From then on each scroll change reaches RefreshCells,
 * which works out the index range, and UpdateRange adds or removes just the difference from the
 * range shown before. Timed scrolls are set up by ScrollByOffset and carried out by Update, one
 * step a frame.
 */
#include "framework/ScrollViewEx.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace zentik::framework {

namespace {
// Seconds; shorter moves jump, which also keeps the division by time in ScrollByOffset away from
// zero.
constexpr float kImmediateTime = 0.001f;
// Distance in local units below which the content counts as being at its target.
constexpr float kArrived = 0.001f;

// Returns the target itself once it is within maxStep, so a move cannot overshoot: from 0 to 10 in
// steps of 4 it gives 4, 8, 10. The direction is divided by distance, hence the separate test for
// zero.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxStep) {
    engine::Vec3 toTarget = target - current;
    float distance = toTarget.Length();
    if (distance <= maxStep || distance == 0) {
        return target;
    }
    return current + toTarget / distance * maxStep;
}
}  // namespace

ScrollViewEx::ScrollViewEx() = default;

void ScrollViewEx::Reflect(engine::Fields& f) {
    ScrollRect::Reflect(f);
    f("EnableObjectPool", EnableObjectPool);
}

// Looks the rectangle up on first use and again if the cached weak reference has gone dead.
engine::RectTransform& ScrollViewEx::m_ThisUIRect() {
    if (!_thisUIRect) {
        _thisUIRect = GetComponent<engine::RectTransform>();
        if (!_thisUIRect) {
            throw std::logic_error("ScrollViewEx on " + name() + " has no RectTransform of its own");
        }
    }
    return *_thisUIRect;
}

// Throws when there is no content; RefreshCells and Update test content beforehand because they
// simply skip their work in that case.
engine::RectTransform& ScrollViewEx::Content() const {
    engine::RectTransform* rect = content.get();
    if (rect == nullptr) {
        throw std::logic_error("ScrollViewEx on " + name() + " has no content rectangle");
    }
    return *rect;
}

engine::RectTransform& ScrollViewEx::CellRect(IScrollViewExCell& cell) {
    auto* rect = cell.sceneObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("scroll view cell " + cell.sceneObject().name() + " has no RectTransform");
    }
    return *rect;
}

// Distance scrolled from the start of the list: a horizontal content at local x -120 gives 120.
// Content pulled back beyond the start would give a negative value, which reads as 0 so that the
// first cell is still found.
float ScrollViewEx::ScrollPosition() const {
    engine::Vec3 local = Content().transform().localPosition();
    float position = IsVertical() ? local.y : -local.x;
    return std::max(position, 0.0f);
}

float ScrollViewEx::ViewExtent() {
    engine::Rect own = m_ThisUIRect().rect();
    return IsVertical() ? own.height : own.width;
}

// ---- layout ----

void ScrollViewEx::FillCells() {
    // The delegate, the direction and the content are all checked before anything is destroyed, so
    // a throw from these checks leaves the old layout intact.
    if (ScrollViewDelegate == nullptr) {
        throw std::runtime_error(
            "Please asign the ScrollViewDelegate before calling this method, e.g: scroll.ScrollViewDelegate "
            "= "
            "this;");
    }
    if (vertical && horizontal) {
        throw std::runtime_error("only vertical or horizontal!");
    }
    engine::RectTransform& contentRect = Content();

    // Displayed cells are destroyed directly, without UnBindCellIndex and without becoming spares.
    for (auto& [index, handle] : m_CellDict) {
        if (IScrollViewExCell* cell = handle.get()) {
            engine::DestroyImmediate(&cell->sceneObject());
        }
    }
    m_CellDict.clear();
    m_CellInfoList.clear();
    // -1 means that no range is shown; UpdateRange then adds the whole new range instead of
    // comparing it with cells that no longer exist.
    m_PreStartIndex = -1;
    m_PreEndIndex = -1;
    // Spares of the old layout would otherwise linger inactive under the view for good.
    for (const CellHandle& spare : m_CellPool) {
        if (IScrollViewExCell* cell = spare.get()) {
            engine::DestroyImmediate(&cell->sceneObject());
        }
    }
    m_CellPool.clear();
    // A move still under way was aimed at a position in the old layout.
    m_Moving = false;

    // Running sum of extents: 100, 50 and 80 give leading edges 0, 100 and 150, centres 50, 125
    // and 190, and a total of 230.
    const int32_t count = ScrollViewDelegate->GetCellCounts();
    float offset = 0;
    for (int32_t index = 0; index < count; ++index) {
        float extent = ScrollViewDelegate->GetScrollViewCellWidthOrHeightByIndex(index);
        m_CellInfoList.push_back({index, extent, offset + extent * 0.5f, offset});
        offset += extent;
    }

    // The content is at least as long as the view, so a total of 230 in a view of 400 becomes 400.
    const float total = std::max(offset, ViewExtent());
    contentRect.Sync();  // settle its placement first, so the write below is the one that counts
    engine::Vec3 local = contentRect.transform().localPosition();
    if (IsVertical()) {
        contentRect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, total);
        contentRect.transform().SetLocalPosition({local.x, 0, local.z});
    } else {
        contentRect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, total);
        contentRect.transform().SetLocalPosition({0, local.y, local.z});
    }
    RefreshCells();
}

// Finds the cells that touch the view and widens the range by one at each end, within the list.
// With five cells of 100, a view of 250 and position 120, cell 1 is the first and cell 3 passes
// the far edge at 370, so cells 0 to 4 are shown.
void ScrollViewEx::RefreshCells() {
    if (m_CellInfoList.empty() || content.get() == nullptr) {
        return;
    }
    const float position = ScrollPosition();
    const int32_t last = static_cast<int32_t>(m_CellInfoList.size()) - 1;
    int32_t start = 0;
    int32_t end = 0;
    // The span excludes its far end, so a position exactly on a border belongs to the later cell,
    // and a cell of extent 0 is never chosen.
    auto first = std::find_if(m_CellInfoList.begin(), m_CellInfoList.end(), [&](const CellInfo& info) {
        return info.topToBound <= position && position < info.topToBound + info.height;
    });
    if (first != m_CellInfoList.end()) {
        start = first->index;
        const float farLimit = position + ViewExtent();
        end = last;
        for (auto it = first; it != m_CellInfoList.end(); ++it) {
            end = it->index;
            if (it->topToBound + it->height > farLimit) {
                break;
            }
        }
        if (start > 0) {
            --start;
        }
    }
    if (end < last) {
        ++end;
    }
    UpdateRange(start, end);
}

// Removals run before additions, so the spares they make serve the additions.
void ScrollViewEx::UpdateRange(int32_t start, int32_t end) {
    if (m_PreStartIndex == -1 || m_PreEndIndex == -1) {
        m_PreStartIndex = start;
        m_PreEndIndex = end;
        AddCellRange(start, end);
        return;
    }
    // Cells in both the old and the new range are left untouched and not bound again: going from
    // 2..6 to 4..8 removes 2..3 and adds 7..8.
    const int32_t oldStart = m_PreStartIndex;
    const int32_t oldEnd = m_PreEndIndex;
    if (start == oldStart && end == oldEnd) {
        return;
    }
    if (start == oldStart) {
        if (end > oldEnd) {
            AddCellRange(oldEnd + 1, end);
        } else {
            RemoveCellRange(end + 1, oldEnd);
        }
    } else if (start > oldStart) {
        if (end == oldEnd) {
            RemoveCellRange(oldStart, start - 1);
        } else if (end > oldEnd) {
            // Without overlap, as after a jump from 0..4 to 10..14, the old range goes completely;
            // trimming up to start - 1 would ask for cells that were never shown.
            if (oldEnd >= start) {
                RemoveCellRange(oldStart, start - 1);
                AddCellRange(oldEnd + 1, end);
            } else {
                RemoveCellRange(oldStart, oldEnd);
                AddCellRange(start, end);
            }
        } else {
            RemoveCellRange(oldStart, start - 1);
            RemoveCellRange(end + 1, oldEnd);
        }
    } else {
        // Mirror image for scrolling back: 4..8 to 2..6 removes 7..8 and adds 2..3.
        if (end == oldEnd) {
            AddCellRange(start, oldStart - 1);
        } else if (end > oldEnd) {
            AddCellRange(start, oldStart - 1);
            AddCellRange(oldEnd + 1, end);
        } else if (end >= oldStart) {
            RemoveCellRange(end + 1, oldEnd);
            AddCellRange(start, oldStart - 1);
        } else {
            RemoveCellRange(oldStart, oldEnd);
            AddCellRange(start, end);
        }
    }
    m_PreStartIndex = start;
    m_PreEndIndex = end;
}

void ScrollViewEx::AddCellRange(int32_t from, int32_t to) {
    for (int32_t index = from; index <= to; ++index) {
        AddCell(index);
    }
}

// Runs from high to low, and spares are taken from the back, so the cell of the lowest removed
// index is the first to be reused.
void ScrollViewEx::RemoveCellRange(int32_t from, int32_t to) {
    for (int32_t index = to; index >= from; --index) {
        RemoveCell(index);
    }
}

void ScrollViewEx::AddCell(int32_t index) {
    // at() throws for an index outside the layout, before a cell is taken.
    const CellInfo& info = m_CellInfoList.at(static_cast<size_t>(index));
    IScrollViewExCell* cell = AllocateCell();
    engine::SceneObject& object = cell->sceneObject();
    object.SetParent(&Content().sceneObject(), false);
    engine::RectTransform& rect = CellRect(*cell);
    rect.Sync();  // adopt the new parent first, so the placement below is the one that counts
    object.transform().SetLocalScale(engine::Vec3::One());
    if (IsVertical()) {
        rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, info.height);
        // Local y grows upwards while the list runs down, so a centre 125 from the start sits at y
        // -125.
        object.transform().SetLocalPosition({0, -info.posToBound, 0});
    } else {
        rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, info.height);
        object.transform().SetLocalPosition({info.posToBound, 0, 0});
    }
    // Binding comes after parenting, sizing and placing, so the cell can rely on its final
    // rectangle.
    cell->BindCellIndex(index);
    if (m_CellDict.contains(index)) {
        engine::Log::Error("不应该包含该数据的");
        return;
    }
    m_CellDict[index] = {cell, engine::Ref<engine::SceneObject>(object)};
}

void ScrollViewEx::RemoveCell(int32_t index) {
    auto it = m_CellDict.find(index);
    if (it == m_CellDict.end()) {
        engine::Log::Error("应该包含该数据的");
        return;
    }
    IScrollViewExCell* cell = it->second.get();
    m_CellDict.erase(it);
    if (cell == nullptr) {
        return;  // destroyed by someone else: nothing left to unbind or keep
    }
    cell->UnBindCellIndex();
    // Moves the cell out of the content and under the view, where a spare waits until AddCell
    // parents it to the content again.
    cell->sceneObject().SetParent(&m_ThisUIRect().sceneObject(), false);
    ReleaseCell(cell);
}

// Takes the newest spare that still exists, dropping destroyed ones on the way, and asks the
// delegate for a new cell when none is left or spares are off.
IScrollViewExCell* ScrollViewEx::AllocateCell() {
    if (EnableObjectPool) {
        while (!m_CellPool.empty()) {
            CellHandle spare = m_CellPool.back();
            m_CellPool.pop_back();
            if (IScrollViewExCell* cell = spare.get()) {
                // Undoes the SetActive(false) from ReleaseCell.
                cell->sceneObject().SetActive(true);
                return cell;
            }
        }
    }
    IScrollViewExCell* cell = ScrollViewDelegate->CreateCell();
    if (cell == nullptr) {
        throw std::logic_error("ScrollViewEx on " + name() + ": the delegate's CreateCell returned no cell");
    }
    return cell;
}

// Leaves m_CellDict alone; RemoveCell erases the entry before it calls this.
void ScrollViewEx::ReleaseCell(IScrollViewExCell* cell) {
    if (cell == nullptr) {
        return;
    }
    engine::SceneObject& object = cell->sceneObject();
    if (EnableObjectPool) {
        object.SetActive(false);
        m_CellPool.push_back({cell, engine::Ref<engine::SceneObject>(object)});
    } else {
        engine::DestroyImmediate(&object);
    }
}

std::vector<int32_t> ScrollViewEx::DisplayedIndices() const {
    std::vector<int32_t> indices;
    for (const auto& [index, handle] : m_CellDict) {
        indices.push_back(index);
    }
    // The map has no order of its own.
    std::sort(indices.begin(), indices.end());
    return indices;
}

// ---- scrolling ----

void ScrollViewEx::ScrollToIndex(int32_t index, float time) {
    if (index >= 0 && index < static_cast<int32_t>(m_CellInfoList.size())) {
        ScrollByOffset(m_CellInfoList[static_cast<size_t>(index)].topToBound, time);
    }
}

// Despite its name, offset is a position measured from the start of the list, not a distance from
// the current one: 150 puts a vertical content at y 150 and a horizontal one at x -150.
void ScrollViewEx::ScrollByOffset(float offset, float time) {
    engine::Transform& contentTransform = Content().transform();
    engine::Vec3 current = contentTransform.localPosition();
    engine::Vec3 target = IsVertical() ? engine::Vec3{current.x, offset, current.z}
                                       : engine::Vec3{-offset, current.y, current.z};
    if (time < kImmediateTime) {
        contentTransform.SetLocalPosition(target);
        m_Moving = false;
        return;
    }
    float distance = IsVertical() ? target.y - current.y : target.x - current.x;
    if (std::fabs(distance) < kArrived) {
        m_Moving = false;
        return;
    }
    m_Moving = true;
    // Constant speed without a sign, since MoveTowards finds the direction: 300 units in 0.5
    // seconds give 600 per second.
    float speed = std::fabs(distance / time);
    if (IsVertical()) {
        m_Velocity.y = speed;
    } else {
        m_Velocity.x = speed;
    }
    m_MoveTargetPosition = target;
    m_MoveTime = time;
}

void ScrollViewEx::Update() {
    if (!m_Moving || content.get() == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float speed = IsVertical() ? m_Velocity.y : m_Velocity.x;
    engine::Transform& contentTransform = content->transform();
    engine::Vec3 next = MoveTowards(contentTransform.localPosition(), m_MoveTargetPosition, speed * dt);
    contentTransform.SetLocalPosition(next);
    if ((next - m_MoveTargetPosition).Length() < kArrived) {
        m_Moving = false;
    }
    // The countdown ends the move even if something else keeps shifting the content away from the
    // target.
    m_MoveTime -= dt;
    if (m_MoveTime <= 0) {
        m_Moving = false;
    }
}

void ScrollViewEx::OnEnable() {
    ScrollRect::OnEnable();
    // OnDisable removes the listener by this id; otherwise each new enable would add another and
    // refresh the cells several times per change.
    valueChangedListener_ = onValueChanged.AddListener([this](engine::Vec2 value) { OnValueChanged(value); });
}

void ScrollViewEx::OnDisable() {
    ScrollRect::OnDisable();
    onValueChanged.RemoveListener(valueChangedListener_);
    m_Velocity = {};
}

// The value is not needed, as RefreshCells reads the position from the content itself.
void ScrollViewEx::OnValueChanged(engine::Vec2 /*value*/) {
    RefreshCells();
}

}  // namespace zentik::framework
