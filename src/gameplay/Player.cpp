/*
 * Drives the eater through a run: Init resets it, Update turns a drag into Move, and
 * OnTriggerEnter collects the pieces it touches. Each pickup is announced by notification, then
 * answered with effects, a knock-away, sound and vibration. Incoming notifications set isOver,
 * which stops both dragging and collecting; Init, GameOver and Complete copy that flag to the core
 * held in center.
 */
#include "gameplay/Player.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "framework/GameConstants.h"
#include "framework/INotification.h"
#include "framework/NotificationName.h"
#include "gameplay/PickupEffects.h"
#include "gameplay/Vibration.h"
#include "services/audio/AudioManager.h"

using namespace zentik::framework;

namespace {
// Sent at every pickup, so they keep their place on the bus.
const NotificationName kPickupProgressName{Notifications::RefreshProgress};
const NotificationName kPickupCoinName{Notifications::JustAdd};

// Read from the store on each call, so a changed setting counts from the next pickup.
bool ShakeEnabled() {
    return engine::SettingsStore::Current().GetInt(SettingsKeys::Shake, SettingsDefaults::Shake) == kSwitchOn;
}
}  // namespace

void Player::Reflect(engine::Fields& f) {
    f("eatClip", eatClip)("coinClip", coinClip)("center", center)("moveSpeed", moveSpeed)("xSpeed", xSpeed)(
        "ySpeed", ySpeed)("canMove", canMove)("isOver", isOver);
}

void Player::Init() {
    facade().SendNotification(
        Notifications::ChangeSkin,
        engine::SettingsStore::Current().GetInt(SettingsKeys::CurSkin, SettingsDefaults::CurSkin));
    sceneObject().SetActive(true);
    // One full turn a second, repeated without end until GameOver or Complete kills the
    // transform's tweens.
    engine::Tween::RotateBy(transform(), {0, 0, 360}, 1)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    isOver = false;
    if (auto* core = center.get()) {
        core->isOver = false;
    }
    // A finger still down from before the run moves nothing; the drag needs a new press.
    canMove = false;
    transform().SetLocalPosition(kStartPosition);
    StopPop();
}

std::vector<std::string> Player::ListNotificationInterests() {
    return {Notifications::GameOver, Notifications::Complete, Notifications::IsInMainMenu};
}

void Player::HandleNotification(INotification& notification) {
    const std::string& name = notification.name();
    if (name == Notifications::GameOver) {
        GameOver();
    } else if (name == Notifications::Complete) {
        Complete();
    } else if (name == Notifications::IsInMainMenu) {
        // Entering the menu blocks drag and pickups through the same flag that ends a run, and
        // leaving it lifts the block.
        isOver = notification.body().AsBool();
    }
}

void Player::Update() {
    // A board held still (the settings panel is down) takes no drag either.
    if (isOver || engine::Time::timeScale() == 0) {
        return;
    }
    // Release is handled before movement, so the frame in which the finger lifts no longer moves
    // the eater.
    if (engine::Input::PrimaryUp()) {
        canMove = false;
    }
    if (engine::Input::PrimaryHeld() && canMove) {
        // Over the UI the movement pauses but the drag stays armed, so it carries on once the
        // pointer leaves the UI.
        if (!engine::Input::IsPointerOverUI(engine::Input::FirstTouchFingerId())) {
            Move();
        }
    }
    // Arming comes after moving: the frame of the press only arms the drag.
    if (engine::Input::PrimaryDown() && !canMove) {
        canMove = true;
        xSpeed = 0;
        ySpeed = 0;
    }
}

// The pointer delta is already the distance covered in this frame, so no frame time is multiplied
// in. The step is added in world space, while the limits hold in local space, which is why the
// position is read back as local before clamping to plus or minus kMaxX and kMaxY.
void Player::Move() {
    xSpeed = engine::Input::pointerDeltaX();
    ySpeed = engine::Input::pointerDeltaY();
    transform().SetPosition(transform().position() + engine::Vec3{xSpeed, ySpeed, 0} * moveSpeed);
    engine::Vec3 p = transform().localPosition();
    if (p.x >= kMaxX) {
        p.x = kMaxX;
    }
    if (p.x <= -kMaxX) {
        p.x = -kMaxX;
    }
    if (p.y <= -kMaxY) {
        p.y = -kMaxY;
    }
    if (p.y >= kMaxY) {
        p.y = kMaxY;
    }
    transform().SetLocalPosition(p);
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (isOver) {
        return;
    }
    engine::SceneObject& piece = other.sceneObject();
    // Kept in a variable because the tag is cleared further down, before the sound is chosen.
    bool isCoin = piece.CompareTag("Coin");
    if (piece.CompareTag("Cube_Good")) {
        facade().SendNotification(kPickupProgressName, &piece);
    } else if (isCoin) {
        facade().SendNotification(kPickupProgressName, &piece);
        // Counted on the HUD now, paid with the level's result (so a restart cannot pay it twice).
        facade().SendNotification(kPickupCoinName, 1);
    } else {
        return;
    }
    if (auto* effects = GetComponent<PickupEffects>()) {
        effects->Answer(piece, isCoin);
    }
    KnockAway(piece);
    // Without its tag the piece fails both checks above, so touching it again while it flies off
    // cannot count it twice.
    piece.SetTag("Untagged");
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySFX(isCoin ? coinClip : eatClip, 1, nullptr);
    }
    if (ShakeEnabled()) {
        Vibration::Vibrate(1);
    }
}

// Throws a collected piece off the board and deactivates it after 1.5 seconds without destroying
// it. The height has its own two tweens, a hop of 0.25 seconds and a fall of 1.25, which together
// fill the same 1.5 seconds. All targets are measured from the position at the start: a piece at
// height 3 rises to between 4 and 5, then falls to -47.
void Player::KnockAway(engine::SceneObject& piece) {
    engine::Transform& t = piece.transform();
    const engine::Vec3 p = t.localPosition();
    engine::Tween::ShakeRotation(t, 2, engine::Random::Range(180.0f, 360.0f), 0, 90, true);
    // The tween outlives this call, so its callback checks through a Ref that the piece still
    // exists.
    engine::Ref<engine::SceneObject> pieceRef(piece);
    engine::Vec3 drift{engine::Random::Range(-4.0f, 4.0f), 0, engine::Random::Range(-10.0f, -5.0f)};
    engine::Tween::MoveLocal(t, p + drift, 1.5f).OnComplete([pieceRef] {
        if (auto* obj = pieceRef.get()) {
            obj->SetActive(false);
        }
    });
    engine::Tween::MoveLocalY(t, p.y + engine::Random::Range(1.0f, 2.0f), 0.25f)
        .SetEase(engine::Ease::InOutQuad);
    engine::Tween::MoveLocalY(t, p.y - 50, 1.25f).SetEase(engine::Ease::InQuad).SetDelay(0.25f);
}

void Player::GameOver() {
    isOver = true;
    if (auto* core = center.get()) {
        core->isOver = true;
    }
    canMove = false;
    engine::Tween::Kill(transform());
    // Killing the transform's tweens does not end the pop, which PickupEffects owns, so it is
    // stopped separately.
    StopPop();
    facade().SendNotification(Notifications::RestoreAnim);
}

void Player::Complete() {
    isOver = true;
    if (auto* core = center.get()) {
        core->isOver = true;
    }
    engine::Tween::Kill(transform());
    StopPop();
}

// The effects component is optional; an eater without one has no pop to reset.
void Player::StopPop() {
    if (auto* effects = GetComponent<PickupEffects>()) {
        effects->ResetPop();
    }
}
