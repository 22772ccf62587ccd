#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ScreenRay.h"

namespace engine {

class RectTransform;

/// What a graphic draws as: fixed by the subclass, so a renderer picks the draw without a type query.
enum class GraphicKind { Image, Text };

/// Base of drawn UI elements: a colour with alpha and whether it takes the pointer.
/// The element's rectangle is the RectTransform on the same object (added at wake if missing).
class Graphic : public Component {
  public:
    Color color = Color::White();
    /// Whether the pointer can hit it (hit test, presses); a graphic that does not is see-through.
    bool raycastTarget = true;

    void Reflect(Fields& f) override;
    void Awake() override;

    RectTransform* rectTransform() const;
    /// The colour to draw with: color times the tint a Button puts on its target graphic.
    Color drawColor() const;
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    /// Alpha of color, for fades.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    /// Whether it is drawn: active in the hierarchy and enabled.
    bool isDrawn() const { return isActiveAndEnabled(); }
    /// Whether a screen point hits it: drawn, a raycast target, and inside its rectangle.
    bool Raycast(Vec2 screenPoint);
    bool Raycast(const ScreenRay& ray);
    /// Whether a raycast can hit it at all (drawn and a raycast target), before any geometry.
    bool Hittable() const { return isDrawn() && raycastTarget; }

    GraphicKind kind() const { return kind_; }

  protected:
    explicit Graphic(GraphicKind kind) : kind_(kind) {}

  private:
    GraphicKind kind_;
    Color tint_ = Color::White();
};

}  // namespace engine
