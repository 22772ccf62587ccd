#include "screens/FirstPlayHint.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/GameConstants.h"
#include "level/LevelCatalogue.h"
#include "level/LevelNumber.h"

using namespace zentik::framework;

namespace {

engine::SettingsStore& Store() {
    return engine::SettingsStore::Current();
}

bool Stored(const char* key) {
    return Store().GetInt(key, kSwitchOff) == kSwitchOn;
}

/// Stops the fades of a group's graphics; returns the graphics.
std::vector<engine::Graphic*> KillGroupTweens(engine::SceneObject& group) {
    auto graphics = group.GetComponentsInChildren<engine::Graphic>(true);
    for (engine::Graphic* graphic : graphics) {
        engine::Tween::Kill(*graphic);
    }
    return graphics;
}

/// Fades every graphic of a group; the hint's graphics are all drawn at full alpha when shown.
void FadeGroup(engine::SceneObject& group, float alpha, float seconds) {
    for (engine::Graphic* graphic : KillGroupTweens(group)) {
        engine::Tween::To(
            *graphic, [graphic] { return graphic->alpha(); }, [graphic](float a) { graphic->SetAlpha(a); },
            alpha, seconds)
            .SetEase(engine::Ease::Linear);
    }
}

void ShowGroup(engine::SceneObject& group) {
    for (engine::Graphic* graphic : group.GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetAlpha(0);
    }
    group.SetActive(true);
    FadeGroup(group, 1, FirstPlayHint::kFadeSeconds);
}

/// The red cubes of the level in play are in its file; the board has stored its id before the HUD hears
/// of it.
bool LevelInPlayHoldsRedCubes() {
    std::string levelId = Store().GetString(SettingsKeys::Level, SettingsDefaults::Level);
    LevelCatalogue levels;
    const LevelManager::Level* level = levels.Find(levelId);
    if (level == nullptr) {
        return false;
    }
    return std::any_of(level->begin(), level->end(), [](const GridData& grid) {
        return std::find(grid.gridIndex.begin(), grid.gridIndex.end(), 2) != grid.gridIndex.end();
    });
}

}  // namespace

void FirstPlayHint::Reflect(engine::Fields& f) {
    f("hand", hand)("finger", finger)("callout", callout)("boardPoint", boardPoint)("boardSweep", boardSweep);
}

void FirstPlayHint::Awake() {
    if (hand) {
        restPosition_ = hand->anchoredPosition();
        hand->sceneObject().SetActive(false);
    }
    if (callout) {
        callout->SetActive(false);
    }
}

void FirstPlayHint::OnLevelShown(const std::string& levelNumber) {
    // A level past the first means the first is done, so the hand has had its turn even when a
    // lost or older save has no flag for it.
    if (LevelNumber::Parse(levelNumber) == 1 && !Stored(SettingsKeys::FirstDragDone)) {
        ShowHand();
    } else {
        HideHand();
    }
    if (!Stored(SettingsKeys::RedCalloutDone) && LevelInPlayHoldsRedCubes()) {
        ShowCallout();
    }
}

void FirstPlayHint::ShowHand() {
    if (handShown_ || !hand) {
        return;
    }
    handShown_ = true;
    pressArmed_ = false;
    StopRoutine("ParkHand");
    engine::Tween::Kill(*this);
    sweep_ = -1;
    engine::Tween::To(
        *this, [this] { return sweep_; }, [this](float s) { sweep_ = s; }, 1.0f, kSweepSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    ShowGroup(hand->sceneObject());
    PlaceHand();
}

void FirstPlayHint::HideHand() {
    if (!handShown_ || !hand) {
        return;
    }
    handShown_ = false;
    FadeGroup(hand->sceneObject(), 0, kFadeSeconds);
    StartRoutine(ParkHandAfterFade(), "ParkHand");
}

engine::Routine FirstPlayHint::ParkHandAfterFade() {
    co_await engine::WaitSeconds{kFadeSeconds};
    if (!handShown_ && hand) {
        engine::Tween::Kill(*this);
        hand->sceneObject().SetActive(false);
    }
}

void FirstPlayHint::ShowCallout() {
    if (!callout) {
        return;
    }
    calloutShown_ = true;
    // Kept at once: a callout seen is not shown again, whatever ends the level.
    Store().SetInt(SettingsKeys::RedCalloutDone, kSwitchOn);
    StopRoutine("RunCallout");
    StartRoutine(RunCallout(), "RunCallout");
}

engine::Routine FirstPlayHint::RunCallout() {
    engine::Ref<engine::SceneObject> group = callout;
    ShowGroup(*group);
    group->transform().SetLocalScale({0.7f, 0.7f, 1});
    engine::Tween::Scale(group->transform(), 1, kFadeSeconds).SetEase(engine::Ease::OutBack);
    // On game time: the callout waits while the settings panel holds the board.
    co_await engine::WaitSeconds{kCalloutSeconds};
    if (!group) {
        co_return;
    }
    FadeGroup(*group, 0, kFadeSeconds);
    co_await engine::WaitSeconds{kFadeSeconds};
    if (group) {
        group->SetActive(false);
    }
    calloutShown_ = false;
}

void FirstPlayHint::OnLevelEnded() {
    HideHand();
    HideCallout();
}

void FirstPlayHint::HideCallout() {
    if (!calloutShown_ || !callout) {
        return;
    }
    StopRoutine("RunCallout");
    engine::Tween::Kill(callout->transform());
    KillGroupTweens(*callout);
    callout->SetActive(false);
    calloutShown_ = false;
}

void FirstPlayHint::Update() {
    if (!handShown_) {
        return;
    }
    if (PlayerDragged()) {
        // Not committed here: no frame of play waits for the disk; the level's result commits it.
        Store().SetInt(SettingsKeys::FirstDragDone, kSwitchOn);
        HideHand();
        return;
    }
    PlaceHand();
}

bool FirstPlayHint::PlayerDragged() {
    if (engine::Time::timeScale() == 0) {
        return false;
    }
    if (engine::Input::PrimaryUp()) {
        pressArmed_ = false;
    }
    bool dragged = false;
    if (pressArmed_ && engine::Input::PrimaryHeld() &&
        !engine::Input::IsPointerOverUI(engine::Input::FirstTouchFingerId())) {
        engine::Vec2 delta = engine::Input::pointerDelta();
        dragged = delta.x != 0 || delta.y != 0;
    }
    if (engine::Input::PrimaryDown()) {
        pressArmed_ = true;
    }
    return dragged;
}

void FirstPlayHint::PlaceHand() {
    if (!hand) {
        return;
    }
    engine::Vec2 centre = restPosition_;
    float halfWidth = kCanvasSweep;
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = hand->rootCanvas();
    if (camera != nullptr && canvas != nullptr) {
        // Through the camera, so the hand stays on the board however it is fitted to the screen.
        engine::Vec3 mid = camera->WorldToScreenPoint(boardPoint);
        engine::Vec3 side = camera->WorldToScreenPoint(boardPoint + engine::Vec3{boardSweep, 0, 0});
        if (mid.z > 0) {
            centre = canvas->ScreenToCanvas({mid.x, mid.y});
            halfWidth = canvas->ScreenToCanvas({side.x - mid.x, 0}).x;
        }
    }
    hand->SetAnchoredPosition(centre);
    if (finger) {
        finger->SetAnchoredPosition({halfWidth * sweep_, finger->anchoredPosition().y});
    }
}
