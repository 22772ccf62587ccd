/*
 * Keeps two flags, pressed and pointer inside, from the pointer events and turns them, with
 * interactable, into a tint. Each handler changes its flags first and then calls RefreshTint,
 * which pushes the resulting colour to the target graphic. Clicks take a separate path through
 * Press, which leaves the flags alone.
 */
#include "engine/ui/Button.h"

#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Reflect(Fields& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "pressedColor", pressedColor)("disabledColor", disabledColor)("onClickCalls", onClickCalls);
}

void Button::Awake() {
    RefreshTint();
}

void Button::OnDisable() {
    pressed_ = false;
    pointerInside_ = false;
    RefreshTint();
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) {
        return g;
    }
    return GetComponent<Graphic>();
}

// Being not interactable wins over a press. Sliding off a held button shows normalColor, and
// sliding back shows pressedColor again, because leaving clears only pointerInside_.
Color Button::currentTint() const {
    if (!interactable) {
        return disabledColor;
    }
    return pressed_ && pointerInside_ ? pressedColor : normalColor;
}

void Button::RefreshTint() {
    if (Graphic* g = graphic()) {
        g->SetTint(currentTint());
    }
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) {
        // Drops the press, so making the button interactable again does not bring back the pressed
        // colour.
        pressed_ = false;
    }
    RefreshTint();
}

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    std::string where = "button " + name();
    for (const PersistentCall& call : onClickCalls) {
        call.Invoke(where);
    }
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& /*e*/) {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    pointerInside_ = true;
    RefreshTint();
}

void Button::OnPointerUp(PointerEventData& /*e*/) {
    pressed_ = false;
    RefreshTint();
}

void Button::OnPointerClick(PointerEventData& /*e*/) {
    Press();
}

void Button::OnPointerEnter(PointerEventData& /*e*/) {
    pointerInside_ = true;
    RefreshTint();
}

void Button::OnPointerExit(PointerEventData& /*e*/) {
    pointerInside_ = false;
    RefreshTint();
}

}  // namespace engine
