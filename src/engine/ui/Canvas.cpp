/*
 * Works out a canvas's size and scale from the screen, converts between local, canvas and screen
 * coordinates, and gathers the graphics and rects below it for drawing and layout. The topmost
 * canvas sets the scale for those nested in it. Enabling a canvas registers it with the scene's
 * UISystem, whose list of root canvases the static functions read. The gathered lists are kept
 * until SceneObject's version counters change.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Reflect(Fields& f) {
    f("referenceResolution", referenceResolution)("scaleMode", scaleMode)(
        "matchWidthOrHeight", matchWidthOrHeight)("sortingOrder", sortingOrder);
    RectTransform::InvalidateLayouts();  // the canvas size follows these fields
}

void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        sceneObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    Scene& scene = sceneObject().scene();
    // The result is not needed; the call makes sure the scene has an input system.
    scene.System<InputSystem>();
    scene.System<UISystem>().Add(*this);
}

// Uses FindSystem so that disabling a canvas does not create a UISystem just to leave it.
void Canvas::OnDisable() {
    if (auto* ui = sceneObject().scene().FindSystem<UISystem>()) {
        ui->Remove(*this);
    }
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = sceneObject().parent(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

// The walk does not stop at the first canvas found: each one higher up replaces it, so the topmost
// is returned, or this canvas if there is none above.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = sceneObject().parent(); o != nullptr; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

// Returns screen pixels per canvas unit. A screen of 2000 × 500 with a reference of 1000 × 1000
// gives 2 by width and 0.5 by height.
float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, ScaleMode mode, float match) {
    // Keeps zero and negative sizes away from the divisions and logarithms below, and from size(),
    // which divides by the result.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1;
    }
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    if (mode == ScaleMode::Expand) {
        // The smaller ratio keeps the canvas at least as large as the reference on both axes: 0.5
        // here gives 4000 × 1000 units.
        return std::fmin(byWidth, byHeight);
    }
    float t = Clamp01(match);
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 with match 0.5
    // give 1, where a plain average would give 1.25.
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

Vec2 Canvas::screenSize() const {
    // With no platform the screen counts as the reference size, so the scale factor comes out as
    // 1.
    if (!Platform::HasCurrent()) {
        return referenceResolution;
    }
    const Platform& p = Platform::Current();
    return {static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())};
}

// Only the topmost canvas's reference size, mode and match count; those of a nested canvas are
// ignored.
float Canvas::scaleFactor() const {
    const Canvas* root = this;
    for (SceneObject* o = sceneObject().parent(); o != nullptr; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return ScaleFactorFor(root->screenSize(), root->referenceResolution, root->scaleMode,
                          root->matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    return screenSize() * (1.0f / scaleFactor());
}

// Insets come in pixels and are divided by the scale factor: 100 pixels at factor 2 take off 50
// units. Negative insets count as 0.
Rect Canvas::safeArea() const {
    const Vec2 full = size();
    if (!Platform::HasCurrent()) {
        return {0, 0, full.x, full.y};
    }
    const SafeAreaInsets insets = Platform::Current().safeAreaInsets();
    const float perPixel = 1.0f / scaleFactor();
    auto inset = [&](int pixels) { return std::max(0, pixels) * perPixel; };
    const float left = std::min(inset(insets.left), full.x);
    const float bottom = std::min(inset(insets.bottom), full.y);
    // Bounded by left, so insets wider than the canvas give an empty area, not a negative width.
    const float right = std::max(left, full.x - inset(insets.right));
    const float top = std::max(bottom, full.y - inset(insets.top));
    return Rect::MinMax({left, bottom}, {right, top});
}

// A root canvas fills the screen whatever its own rect says, placed around its pivot: 4000 × 1000
// units with pivot (0.5, 0.5) start at (-2000, -500). A nested canvas uses its rect.
Rect Canvas::localFrame() {
    RectTransform* rt = rectTransform();
    const Vec2 full = size();
    if (rt == nullptr) {
        return {0, 0, full.x, full.y};
    }
    if (!isRootCanvas()) {
        return rt->rect();
    }
    const Vec2 pivot = rt->pivot();
    return {-pivot.x * full.x, -pivot.y * full.y, full.x, full.y};
}

// Moves the origin from the pivot to the frame's minimum corner and drops z; CanvasToLocal is the
// reverse, with z set to 0.
Vec2 Canvas::LocalToCanvas(Vec3 local) {
    return Vec2{local.x, local.y} - localFrame().min();
}

std::array<Vec2, 4> Canvas::LocalToScreen(const std::array<Vec3, 4>& local) {
    // Frame and scale are read once for all four corners, as each read walks up the parents.
    const Vec2 min = localFrame().min();
    const float scale = scaleFactor();
    std::array<Vec2, 4> out{};
    for (size_t i = 0; i < local.size(); ++i) {
        out[i] = (Vec2{local[i].x, local[i].y} - min) * scale;
    }
    return out;
}

Vec3 Canvas::CanvasToLocal(Vec2 canvas) {
    Vec2 p = canvas + localFrame().min();
    return {p.x, p.y, 0};
}

namespace {
// Lists an object's graphics before those of its children. An inactive object cuts off its whole
// subtree.
void CollectFrom(SceneObject& obj, std::vector<Graphic*>& out) {
    if (!obj.activeInHierarchy()) {
        return;
    }
    for (Graphic* g : obj.GetComponents<Graphic>()) {
        if (g->isDrawn()) {
            out.push_back(g);
        }
    }
    for (SceneObject* child : obj.children()) {
        CollectFrom(*child, out);
    }
}

// Unlike CollectFrom, this includes inactive objects, so the result depends on the hierarchy
// alone. Parents come before their children.
void CollectRects(SceneObject& obj, std::vector<RectTransform*>& out) {
    if (auto* rt = obj.GetComponent<RectTransform>()) {
        out.push_back(rt);
    }
    for (SceneObject* child : obj.children()) {
        CollectRects(*child, out);
    }
}
}  // namespace

// isDrawn is asked only during a rebuild, so a changed answer shows up only after one of the two
// counters moves. The returned reference is to the kept list, which a later call may refill.
const std::vector<Graphic*>& Canvas::CollectGraphics() {
    const uint64_t hierarchy = SceneObject::hierarchyVersion();
    const uint64_t live = SceneObject::liveVersion();
    if (hierarchy != graphicsHierarchy_ || live != graphicsLive_) {
        graphics_.clear();
        CollectFrom(sceneObject(), graphics_);
        graphicsHierarchy_ = hierarchy;
        graphicsLive_ = live;
    }
    return graphics_;
}

const std::vector<RectTransform*>& Canvas::LayoutOrder() {
    const uint64_t hierarchy = SceneObject::hierarchyVersion();
    if (hierarchy != layoutHierarchy_) {
        layoutOrder_.clear();
        CollectRects(sceneObject(), layoutOrder_);
        layoutHierarchy_ = hierarchy;
    }
    return layoutOrder_;
}

std::vector<UIDrawItem> Canvas::CollectDrawItems() {
    std::vector<UIDrawItem> out;
    for (Graphic* g : CollectGraphics()) {
        RectTransform* rt = g->rectTransform();
        if (rt == nullptr) {
            continue;
        }
        // The kind check is what makes the static_cast valid; an image may draw in a rect other
        // than its layout rect.
        auto corners = g->kind() == GraphicKind::Image
                           ? rt->LocalRectToScreen(static_cast<Image*>(g)->drawRect())
                           : rt->GetScreenCorners();
        out.push_back({g, corners, g->drawColor()});
    }
    return out;
}

// Returns a copy, which stays unchanged if canvases are added or removed while the caller walks
// it.
std::vector<Canvas*> Canvas::RootCanvases(Scene& scene) {
    return KeptRootCanvases(scene);
}

const std::vector<Canvas*>& Canvas::KeptRootCanvases(Scene& scene) {
    // Static, so the returned reference stays valid when the scene has no UISystem.
    static const std::vector<Canvas*> kNone;
    auto* ui = scene.FindSystem<UISystem>();
    return ui != nullptr ? ui->rootCanvases() : kNone;
}

void Canvas::LayoutAll(Scene& scene) {
    for (Canvas* c : KeptRootCanvases(scene)) {
        RectTransform::SyncAll(c->LayoutOrder());
    }
}

}  // namespace engine
