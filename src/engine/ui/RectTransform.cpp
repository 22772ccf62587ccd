/*
 * Turns anchors, pivot, size and anchored position into a local rectangle and a Transform
 * position, and maps points between local, canvas and screen space. Rectangles come from the
 * parent's rectangle and are stamped with a layout epoch, which moves on when a layout edit, the
 * hierarchy or the screen changes. Sync reconciles the anchored position with the Transform, which
 * other code may also move. Setters sync before they change a field, and geometry queries sync the
 * ancestors before they read matrices.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Fields.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 Xy(Vec3 v) {
    return {v.x, v.y};
}
// Shared by all RectTransforms: one edit anywhere gives a new epoch, so every stored rectangle
// counts as out of date.
uint64_t g_layoutEdits = 1;

// Encloses the corners in an axis-aligned box, so a 100 × 100 square turned by 45° gives about 141
// × 141.
Rect Bounds(const std::array<Vec2, 4>& c) {
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}
}  // namespace

void RectTransform::Reflect(Fields& f) {
    if (hasAwoken()) {
        Sync();  // a clone copies the live placement
    }
    f("anchorMin", anchorMin_)("anchorMax", anchorMax_)("pivot", pivot_)("sizeDelta", sizeDelta_)(
        "anchoredPosition", anchoredPosition_);
    InvalidateLayouts();
}

void RectTransform::Awake() {
    // Children may have stored that their parent has no RectTransform; a new epoch makes them look
    // again.
    InvalidateLayouts();
    Sync();
}

void RectTransform::InvalidateLayouts() {
    ++g_layoutEdits;
}

// Compares everything rectangles depend on with the last call's values and counts up on a
// difference, so callers can test one number. Without a platform the screen size stays at -1.
RectTransform::LayoutEpoch RectTransform::CurrentLayoutEpoch() {
    static LayoutKey last{};
    static LayoutEpoch epoch = 1;
    LayoutKey key{g_layoutEdits, SceneObject::hierarchyVersion(), -1, -1, {}};
    if (Platform::HasCurrent()) {
        const Platform& p = Platform::Current();
        key.screenWidth = p.screenWidth();
        key.screenHeight = p.screenHeight();
        key.safeArea = p.safeAreaInsets();
    }
    if (!(key == last)) {
        last = key;
        ++epoch;
    }
    return epoch;
}

void RectTransform::Relayout(LayoutEpoch key) {
    SceneObject* parent = sceneObject().parent();
    parentRect_ = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    Canvas* own = GetComponent<Canvas>();
    rootCanvasRect_ = own != nullptr && own->isRootCanvas();
    if (rootCanvasRect_) {
        // The screen, pivot at pivot_, cut down to its safe area.
        Vec2 screen = own->size();
        Rect safe = own->safeArea();
        // The pivot is taken of the whole screen, not of the safe area: with pivot 0.5, a 1080 ×
        // 1920 canvas and a safe area from y = 100 to 1820, this gives (-540, -860, 1080, 1720).
        rect_ = {safe.x - pivot_.x * screen.x, safe.y - pivot_.y * screen.y, safe.width, safe.height};
    } else {
        Vec2 parentSize = parentRect_ != nullptr ? parentRect_->RectUnder(key).size() : Vec2{};
        // With a parent 1000 wide, anchors at 0 and 1 and a sizeDelta of -20, the width is 980,
        // and pivot 0.5 puts the left edge at -490. Without a parent rectangle the size is
        // sizeDelta alone.
        Vec2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
        rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    }
    layoutEpoch_ = key;
}

bool RectTransform::IsRootCanvasRect(LayoutEpoch key) {
    RefreshLayout(key);
    return rootCanvasRect_;
}

Canvas* RectTransform::canvas() const {
    for (SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            return c;
        }
    }
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c != nullptr ? c->rootCanvas() : nullptr;
}

Rect RectTransform::parentRect() {
    return ParentRectUnder(CurrentLayoutEpoch());
}

Rect RectTransform::ParentRectUnder(LayoutEpoch key) {
    RefreshLayout(key);
    return parentRect_ != nullptr ? parentRect_->RectUnder(key) : Rect{};
}

Rect RectTransform::rect() {
    return RectUnder(CurrentLayoutEpoch());
}

Rect RectTransform::RectUnder(LayoutEpoch key) {
    RefreshLayout(key);
    return rect_;
}

Vec2 RectTransform::AnchorReference(LayoutEpoch key) {
    Rect parent = ParentRectUnder(key);
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 give 0.5,
    // which in a parent with x = -540 and width 1080 lies at 0.
    Vec2 anchorPoint = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parent.min() + Mul(parent.size(), anchorPoint);
}

void RectTransform::PlaceFromAnchored() {
    PlaceFromAnchored(CurrentLayoutEpoch());
}

void RectTransform::PlaceFromAnchored(LayoutEpoch key) {
    syncedVersion_ = 0;  // placed outside a sync (a setter): the next sync looks again
    Vec2 reference = AnchorReference(key);
    Vec3 local = transform().localPosition();
    Vec2 target = reference + anchoredPosition_;
    if (local.x != target.x || local.y != target.y) {
        transform().SetLocalPosition({target.x, target.y, local.z});
    }
    // Remembering what was written here lets SyncPlacement tell this placement from a move made by
    // other code.
    lastLocal_ = target;
    lastReference_ = reference;
    placed_ = true;
}

void RectTransform::Sync() {
    SyncUnder(CurrentLayoutEpoch());
}

// One epoch serves the whole list, because placing an element changes its position and no
// rectangle depends on that.
void RectTransform::SyncAll(const std::vector<RectTransform*>& topDown) {
    const LayoutEpoch key = CurrentLayoutEpoch();
    for (RectTransform* rt : topDown) {
        rt->SyncUnder(key);
    }
}

void RectTransform::SyncUnder(LayoutEpoch key) {
    if (key == syncedEpoch_ && transform().localVersion() == syncedVersion_) {
        return;  // neither the layout nor the Transform changed since it was last in step
    }
    SyncPlacement(key);
    syncedEpoch_ = key;
    // Read after the placement, so that a position written by this sync does not count as a new
    // change.
    syncedVersion_ = transform().localVersion();
}

void RectTransform::SyncPlacement(LayoutEpoch key) {
    if (IsRootCanvasRect(key)) {
        return;  // the root canvas is the frame of reference, not placed in one
    }
    if (!placed_) {
        PlaceFromAnchored(key);
        return;
    }
    Vec2 local = Xy(transform().localPosition());
    Vec2 reference = AnchorReference(key);
    // A move is tested before a changed reference, so it wins when both happened. With the
    // reference at 10 and the Transform moved to 35, the anchored position becomes 25.
    if (local != lastLocal_) {
        anchoredPosition_ = local - reference;  // moved through the Transform: adopt it
        lastLocal_ = local;
        lastReference_ = reference;
    } else if (reference != lastReference_) {
        PlaceFromAnchored(key);  // the parent changed size: keep the anchored position
    }
}

void RectTransform::SyncAncestors() {
    SyncAncestorsUnder(CurrentLayoutEpoch());
}

// Child before parent is fine here: an anchor reference needs the parent's rectangle, not its
// position.
void RectTransform::SyncAncestorsUnder(LayoutEpoch key) {
    for (SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
        if (auto* rt = o->GetComponent<RectTransform>()) {
            rt->SyncUnder(key);
        }
    }
}

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

Vec2 RectTransform::offsetMin() {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() {
    return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // Adopts a pending Transform move under the old anchors; otherwise PlaceFromAnchored below
    // would overwrite it. The other setters sync first for the same reason.
    Sync();
    anchorMin_ = v;
    InvalidateLayouts();
    PlaceFromAnchored();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Sync();
    anchorMax_ = v;
    InvalidateLayouts();
    PlaceFromAnchored();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    InvalidateLayouts();
    PlaceFromAnchored();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    InvalidateLayouts();
    PlaceFromAnchored();
}

// Nothing to place again: the anchor reference depends on the parent, the anchors and the pivot,
// not on this element's own size.
void RectTransform::SetSizeDelta(Vec2 v) {
    Sync();
    sizeDelta_ = v;
    InvalidateLayouts();
}

// Leaves the layout epoch alone, since no rectangle is computed from the anchored position.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    anchoredPosition_ = v;
    PlaceFromAnchored();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Sync();
    // Moves the lower-left edges and keeps offsetMax. With pivot 0.5, sizeDelta 100 and position
    // 0, going from -50 to -30 gives sizeDelta 80 and position 10, so offsetMax stays 50.
    Vec2 offset = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ += Mul(offset, Vec2{1, 1} - pivot_);
    InvalidateLayouts();
    PlaceFromAnchored();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Sync();
    // The mirror case, keeping offsetMin: from the same start, going from 50 to 70 gives sizeDelta
    // 120 and position 10, so offsetMin stays -50.
    Vec2 offset = v - (anchoredPosition_ + Mul(sizeDelta_, Vec2{1, 1} - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    InvalidateLayouts();
    PlaceFromAnchored();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    Vec2 parent = parentRect().size();
    if (axis == Axis::Horizontal) {
        // The anchors already supply part of the size: for 600 in a parent 1000 wide with anchors
        // 0.25 and 0.75, sizeDelta becomes 100.
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    }
    InvalidateLayouts();
}

// Corners run counter-clockwise from the lower left. The ancestors are synced first because the
// world position depends on each of their Transforms.
std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    SyncAncestors();
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.xMax(), r.y, 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.x, r.yMax(), 0})};
}

std::array<Vec2, 4> RectTransform::GetCanvasCorners() {
    Canvas* root = rootCanvas();
    auto world = GetWorldCorners();
    std::array<Vec2, 4> out{};
    // Outside any canvas there are no canvas units, so world x and y stand in for them.
    if (root == nullptr) {
        for (int i = 0; i < 4; ++i) {
            out[i] = Xy(world[i]);
        }
        return out;
    }
    const Transform& ct = root->transform();
    for (int i = 0; i < 4; ++i) {
        out[i] = root->LocalToCanvas(ct.InverseTransformPoint(world[i]));
    }
    return out;
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() {
    return LocalRectToScreen(rect());
}

// Takes a rectangle in this element's local space through world and root canvas space to pixels;
// without a root canvas it returns world x and y.
std::array<Vec2, 4> RectTransform::LocalRectToScreen(Rect r) {
    SyncAncestors();
    Canvas* root = rootCanvas();
    const Mat4& toWorld = transform().localToWorldMatrix();
    std::array<Vec3, 4> world = {
        toWorld.TransformPoint({r.x, r.y, 0}), toWorld.TransformPoint({r.xMax(), r.y, 0}),
        toWorld.TransformPoint({r.xMax(), r.yMax(), 0}), toWorld.TransformPoint({r.x, r.yMax(), 0})};
    std::array<Vec2, 4> out{};
    if (root == nullptr) {
        for (int i = 0; i < 4; ++i) {
            out[i] = Xy(world[i]);
        }
        return out;
    }
    const Mat4& toCanvas = root->transform().worldToLocalMatrix();
    for (Vec3& p : world) {
        p = toCanvas.TransformPoint(p);
    }
    return root->LocalToScreen(world);
}

Rect RectTransform::canvasRect() {
    return Bounds(GetCanvasCorners());
}

Rect RectTransform::screenRect() {
    return Bounds(GetScreenCorners());
}

// Returns false without a root canvas or when the plane is seen edge-on, and then leaves local
// unwritten.
bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) {
    Canvas* root = rootCanvas();
    if (root == nullptr) {
        return false;
    }
    SyncAncestors();
    return RayToLocal(RayThrough(*root, screenPoint), local);
}

// The ray starts on the canvas plane under the point and runs along the canvas's z axis. It
// carries the current epoch, so many elements can be tested without working it out again.
ScreenRay RectTransform::RayThrough(Canvas& root, Vec2 screenPoint) {
    Vec3 onCanvas = root.CanvasToLocal(root.ScreenToCanvas(screenPoint));
    const Mat4& canvasToWorld = root.transform().localToWorldMatrix();
    return {screenPoint, &root, canvasToWorld.TransformPoint(onCanvas),
            canvasToWorld.TransformVector({0, 0, 1}), CurrentLayoutEpoch()};
}

bool RectTransform::RayToLocal(const ScreenRay& ray, Vec2& local) {
    const Mat4& worldToLocal = transform().worldToLocalMatrix();
    Vec3 origin = worldToLocal.TransformPoint(ray.origin);
    Vec3 dir = worldToLocal.TransformVector(ray.direction);
    if (std::fabs(dir.z) < 1e-6f) {
        return false;  // seen edge-on
    }
    // Finds where the ray meets the local plane z = 0: origin (3, 4, -10) and direction (0.5, 0,
    // 1) give t = 10 and the point (8, 4). A negative t is accepted, so elements on either side of
    // the canvas plane can be hit.
    float t = -origin.z / dir.z;
    local = {origin.x + dir.x * t, origin.y + dir.y * t};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
    Vec2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

bool RectTransform::ContainsScreenPoint(const ScreenRay& ray) {
    // The ray's origin and direction belong to its own root canvas; under another one, a new ray
    // is built from the screen point.
    if (rootCanvas() != ray.root) {
        return ContainsScreenPoint(ray.screenPoint);
    }
    SyncAncestorsUnder(ray.layoutEpoch);
    Vec2 local;
    return RayToLocal(ray, local) && RectUnder(ray.layoutEpoch).Contains(local);
}

}  // namespace engine
