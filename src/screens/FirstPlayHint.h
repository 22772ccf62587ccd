#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"

/// Teaches a new player the game on the HUD: on the first level a hand drags across the board with
/// "Drag to move" until the player's own first drag, and on the first level holding red cubes a
/// short callout says what to eat. Each is shown once per player; the store keeps that.
class FirstPlayHint : public engine::Component {
  public:
    /// The hand's group: it stands over boardPoint and carries the label.
    engine::Ref<engine::RectTransform> hand;
    /// The hand image, swept sideways inside the group.
    engine::Ref<engine::RectTransform> finger;
    engine::Ref<engine::SceneObject> callout;
    /// The board point the hand sweeps over, and how far to each side (world units), so the
    /// sweep covers the same stretch of board however the camera is fitted to the screen.
    engine::Vec3 boardPoint{0, -12, 0};
    float boardSweep = 5;

    static constexpr float kSweepSeconds = 1.1f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kCalloutSeconds = 3.0f;
    /// How far the hand sweeps to each side, in canvas units, where no camera shows the board.
    static constexpr float kCanvasSweep = 300;

    void Reflect(engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    /// A level starts on the HUD; levelNumber is the number the player sees.
    void OnLevelShown(const std::string& levelNumber);
    /// The hand on the board now, the player not having dragged yet.
    void ShowHand();
    void ShowCallout();
    /// The level is won or lost: its result screen comes up over the HUD, so no hint stays on it.
    void OnLevelEnded();

    bool handShown() const { return handShown_; }
    bool calloutShown() const { return calloutShown_; }

  private:
    void HideHand();
    engine::Routine ParkHandAfterFade();
    void PlaceHand();
    /// Counts a drag as the eater's does: a press armed by going down, then the pointer moving
    /// while held, off the UI, while game time runs.
    bool PlayerDragged();
    engine::Routine RunCallout();
    void HideCallout();

    bool handShown_ = false;
    bool calloutShown_ = false;
    bool pressArmed_ = false;
    /// -1 to 1: where the hand is in its sweep.
    float sweep_ = -1;
    engine::Vec2 restPosition_{};
};
