/*
 * Scrolls a content rectangle inside a viewport by moving its anchored position. Drag events place
 * the content relative to where the press began, while LateStep handles glide, pull-back and the
 * change event once the pointer lets go or anything else moves it. Both paths measure in the
 * viewport's local space through contentBounds and viewBounds, and ask OffsetOutOfBounds for the
 * correction that closes a gap at an edge. During a drag LateStep only measures velocity_, which
 * becomes the glide after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Decay alone would approach zero without reaching it; below this speed, in units per second, the
// glide counts as finished.
constexpr float kStopSpeed = 1;

float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// Pull with a spring that settles in about smoothTime, without overshoot.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up. For smoothTime 0.1 and dt 0.02, x is 0.4 and decay about 0.67.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; landing on it and dropping
    // the velocity prevents oscillation.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

/// How far an over-dragged edge follows the finger: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Approaches viewSize but never reaches it: in a view of 100, a pull of 100 shows about 35.5
    // and a pull of 200 about 52.4.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}
}  // namespace

void ScrollRect::Reflect(Fields& f) {
    f("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical)(
        "movementType", movementType)("elasticity", elasticity)("inertia", inertia)("decelerationRate",
                                                                                    decelerationRate);
}

void ScrollRect::OnEnable() {
    sceneObject().scene().System<UISystem>().Add(*this);
    // The first LateStep after enabling then only records a baseline and raises no change event.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    if (auto* ui = sceneObject().scene().FindSystem<UISystem>()) {
        ui->Remove(*this);
    }
    dragging_ = false;
    velocity_ = {};
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

Rect ScrollRect::viewBounds() {
    RectTransform* view = viewRect();
    return view != nullptr ? view->rect() : Rect{};
}

Rect ScrollRect::contentBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (view == nullptr || c == nullptr) {
        return {};
    }
    auto corners = c->GetWorldCorners();
    view->GetWorldCorners();  // brings the viewport's own placement in step
    // Starting from inverted extremes makes the first corner set both bounds.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec3 w : corners) {
        Vec3 p = view->transform().InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized around its pivot, so it rests at its pivot side.
    Rect v = view->rect();
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float size = Axis(hi, axis) - Axis(lo, axis);
        float missing = Axis(v.size(), axis) - size;
        if (missing > 0) {
            // A view 100 high with content 60 high misses 40; pivot y 1 puts all of it below, so
            // the content rests at the top.
            Axis(lo, axis) -= missing * Axis(pivot, axis);
            Axis(hi, axis) += missing * (1 - Axis(pivot, axis));
        }
    }
    return Rect::MinMax(lo, hi);
}

Vec2 ScrollRect::normalizedPosition() {
    Rect c = contentBounds();
    Rect v = viewBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Axis(c.size(), axis) - Axis(v.size(), axis);
        float fromStart = Axis(v.min(), axis) - Axis(c.min(), axis);
        // Nothing is hidden, so dividing would be meaningless; the result is just one end or the
        // other.
        if (hidden <= 0.001f) {
            Axis(out, axis) = fromStart > 0.001f ? 1.0f : 0.0f;
        } else {
            // With 200 hidden and the content starting 50 below the view's lower edge, this gives
            // 0.25. Over-dragged content gives values outside 0 to 1.
            Axis(out, axis) = fromStart / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetHorizontalNormalizedPosition(value.x);
    SetVerticalNormalizedPosition(value.y);
}

// Finds where the content's left edge belongs and shifts it by the difference: a view starting at
// -50 with 200 hidden and value 0.25 wants the edge at -100. The value is not clamped, the
// horizontal flag is not consulted, and a running glide keeps its velocity.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    Rect cb = contentBounds();
    Rect vb = viewBounds();
    float hidden = cb.width - vb.width;
    float delta = (vb.x - value * hidden) - cb.x;
    if (std::fabs(delta) > 0.001f) {
        c->SetAnchoredPosition(c->anchoredPosition() + Vec2{delta, 0});
    }
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    Rect cb = contentBounds();
    Rect vb = viewBounds();
    float hidden = cb.height - vb.height;
    float delta = (vb.y - value * hidden) - cb.y;
    if (std::fabs(delta) > 0.001f) {
        c->SetAnchoredPosition(c->anchoredPosition() + Vec2{0, delta});
    }
}

// Returns what must be added, after moving by delta, to close a gap between content and view edge;
// zero on disabled axes. Since contentBounds is at least view-sized, gaps at both ends of an axis
// cannot occur together. A left edge 10 inside the view gives -10.
Vec2 ScrollRect::OffsetOutOfBounds(Vec2 delta) {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Rect c = contentBounds();
    Rect v = viewBounds();
    if (horizontal) {
        float minOffset = v.x - (c.x + delta.x);
        float maxOffset = v.xMax() - (c.xMax() + delta.x);
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float minOffset = v.y - (c.y + delta.y);
        float maxOffset = v.yMax() - (c.yMax() + delta.y);
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    Vec2 now = c->anchoredPosition();
    if (!horizontal) {
        position.x = now.x;
    }
    if (!vertical) {
        position.y = now.y;
    }
    if (position != now) {
        c->SetAnchoredPosition(position);
    }
}

// True whenever the point projects onto the viewport's plane, even outside its rectangle, so a
// drag continues after the pointer leaves the view.
bool ScrollRect::PointerInViewport(const PointerEventData& e, Vec2& local) {
    RectTransform* view = viewRect();
    return view != nullptr && view->ScreenPointToLocal(e.position, local);
}

// Pressing catches gliding content, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    Vec2 local;
    if (c == nullptr || !isActiveAndEnabled() || !PointerInViewport(e, local)) {
        return;
    }
    // Measured from the press, so the distance the pointer needed to start the drag is not lost.
    Vec2 pressLocal;
    PointerEventData press = e;
    press.position = e.pressPosition;
    pointerStartLocal_ = PointerInViewport(press, pressLocal) ? pressLocal : local;
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    Vec2 local;
    if (!dragging_ || c == nullptr || !PointerInViewport(e, local)) {
        return;
    }
    // Computed from the drag's start rather than the last event, so damping at the edges does not
    // accumulate.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = OffsetOutOfBounds(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect v = viewBounds();
        if (offset.x != 0) {
            // The offset has already put the content back at the edge; this lets it out again by
            // the damped share. Overshooting by 100 in a view of 100 gives offset -100, and the
            // content ends about 35.5 past the edge.
            position.x -= RubberDelta(offset.x, v.width);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, v.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) {
    dragging_ = false;
}

void ScrollRect::LateStep(float dt) {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    if (dt > 0) {
        Vec2 offset = OffsetOutOfBounds({});
        // An offset alone is enough to enter, so resting content is also brought back when the
        // bounds change around it.
        if (!dragging_ && (velocity_ != Vec2{} || offset != Vec2{})) {
            Vec2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& v = Axis(velocity_, axis);
                if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                    float& p = Axis(position, axis);
                    p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
                    if (std::fabs(v) < kStopSpeed) {
                        v = 0;
                    }
                } else if (inertia) {
                    // Raising to dt makes the decay independent of frame rate: at 0.135, two
                    // half-second steps each keep about 0.367, together 0.135.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < kStopSpeed) {
                        v = 0;
                    }
                    Axis(position, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                position += OffsetOutOfBounds(position - c->anchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia && hasPrev_) {
            Vec2 now = c->anchoredPosition();
            Vec2 measured = (now - prevPosition_) * (1.0f / dt);
            // Blends the measured speed in gradually, so one jerky frame does not decide the
            // glide: dt 0.02 gives a weight of 0.2. The cap keeps frames longer than 0.1 seconds
            // from overshooting the measurement.
            float k = std::fmin(1.0f, dt * 10);
            velocity_ = velocity_ + (measured - velocity_) * k;
        }
    }
    Vec2 position = c->anchoredPosition();
    Rect cb = contentBounds();
    Rect vb = viewBounds();
    bool changed =
        hasPrev_ && (position != prevPosition_ || cb != prevContentBounds_ || vb != prevViewBounds_);
    // Stored before the handlers run, so content moved by a handler shows up as a change in the
    // next step. It must also follow the velocity measurement, which needs the previous position.
    prevPosition_ = position;
    prevContentBounds_ = cb;
    prevViewBounds_ = vb;
    hasPrev_ = true;
    if (changed) {
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
