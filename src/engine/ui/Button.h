#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

/// A pressable widget. A click is a press and a release over the button, with no drag between
/// them; it calls the template-bound handlers (onClickCalls), then the code-attached ones
/// (onClick), each in attachment order. A button that is not interactable, or not active and
/// enabled, still takes the pointer (it hides what is under it) but does not click.
/// While pressed it tints its target graphic (the Graphic on its object unless set).
class Button : public Component, public UIPointerTarget {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<PersistentCall> onClickCalls;

    /// Code-attached click handlers; AddListener returns the id that RemoveListener takes.
    UIEvent<> onClick;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnDisable() override;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    void SetInteractable(bool value);
    bool isPressed() const { return pressed_; }
    /// The colour it multiplies its target graphic with now: disabled, pressed or normal.
    Color currentTint() const;

    /// Clicks as if tapped (an accepted click only when interactable).
    void Press();

    bool HandlesPress() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  private:
    Graphic* graphic() const;
    void RefreshTint();

    bool pressed_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
