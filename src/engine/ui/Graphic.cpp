/*
 * Supplies a drawn element with a RectTransform at wake, works out its draw colour and answers hit
 * tests. Both Raycast forms ask Hittable() first, so hidden or see-through graphics cost no
 * geometry work.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Per channel, alpha included: two alphas of 0.5 give 0.25.
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void Graphic::Reflect(Fields& f) {
    f("color", color)("raycastTarget", raycastTarget);
}

void Graphic::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        sceneObject().AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::drawColor() const {
    // A button on the same object tints it live, so a plain write of `interactable` shows at once.
    if (auto* button = GetComponent<Button>()) {
        Graphic* target = button->targetGraphic.get();
        // A button without a target tints the graphic on its own object; one that targets another
        // graphic leaves this one to its stored tint_.
        if (target == nullptr || target == this) {
            return Multiply(color, button->currentTint());
        }
    }
    return Multiply(color, tint_);
}

bool Graphic::Raycast(Vec2 screenPoint) {
    if (!Hittable()) {
        return false;
    }
    RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsScreenPoint(screenPoint);
}

bool Graphic::Raycast(const ScreenRay& ray) {
    if (!Hittable()) {
        return false;
    }
    RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsScreenPoint(ray);
}

}  // namespace engine
