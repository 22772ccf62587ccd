/*
 * Reports a "Cube_Bad" collider entering the trigger by sending GameOver with the touched object
 * as body, then gives the sound and, if the setting is on, the vibration.
 */
#include "gameplay/Center.h"

#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/physics/Collider.h"
#include "framework/GameConstants.h"
#include "gameplay/Vibration.h"
#include "services/audio/AudioManager.h"

using namespace zentik::framework;

void Center::Reflect(engine::Fields& f) {
    f("overClip", overClip)("isOver", isOver);
}

void Center::OnTriggerEnter(engine::Collider& other) {
    if (isOver || !other.sceneObject().CompareTag("Cube_Bad")) {
        return;
    }
    // Several cubes can each send this; GameManager ignores those that arrive while a run is
    // ending.
    facade().SendNotification(Notifications::GameOver, &other.sceneObject());
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySFX(overClip, 1, nullptr);
    }
    if (engine::SettingsStore::Current().GetInt(SettingsKeys::Shake, SettingsDefaults::Shake) == kSwitchOn) {
        Vibration::Vibrate(1);
    }
}
