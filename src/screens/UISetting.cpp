/*
 * Runs the settings dialog, in which each setting is a pair of buttons and the one matching the
 * stored state is shown. Pressing the visible button stores the opposite state, commits it and
 * swaps the pair. The settings store holds the state, so OnEnter sets up both pairs from it. Sound
 * changes also go to the audio manager at once, while the shake switch changes only its stored
 * value.
 */
#include "screens/UISetting.h"

#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "framework/GameConstants.h"
#include "screens/AppPage.h"
#include "screens/ScreenTweens.h"
#include "services/audio/AudioManager.h"

using namespace zentik::framework;

namespace {
engine::SettingsStore& Store() {
    return engine::SettingsStore::Current();
}
}  // namespace

void UISetting::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("Bg", Bg)("btnClose", btnClose)("btnSFX", btnSFX)("btnSFXOFF", btnSFXOFF)("btnShake", btnShake)(
        "btnShakeOFF", btnShakeOFF)("btnRate", btnRate);
}

// A button shows the present state, not the action it performs: with on false, onButton is hidden
// and offButton appears. A button the template did not bind is skipped.
void UISetting::ShowSwitch(bool on, const engine::Ref<engine::Button>& onButton,
                           const engine::Ref<engine::Button>& offButton) {
    if (onButton) {
        onButton->sceneObject().SetActive(on);
    }
    if (offButton) {
        offButton->sceneObject().SetActive(!on);
    }
}

void UISetting::OnEnter() {
    screens::ScaleTo(Bg.get(), 1, 0.3f, engine::Ease::OutBack);
    // A stored value other than kSwitchOn counts as off.
    ShowSwitch(Store().GetInt(SettingsKeys::SFX, SettingsDefaults::SFX) == kSwitchOn, btnSFX, btnSFXOFF);
    ShowSwitch(Store().GetInt(SettingsKeys::Shake, SettingsDefaults::Shake) == kSwitchOn, btnShake,
               btnShakeOFF);
    AttachClick(btnClose, [this] { OnBtnCloseClick(); });
    AttachClick(btnSFX, [this] { OnBtnSFXClick(); });
    AttachClick(btnSFXOFF, [this] { OnBtnSFXOFFClick(); });
    AttachClick(btnShake, [this] { OnBtnShakeClick(); });
    AttachClick(btnShakeOFF, [this] { OnBtnShakeOFFClick(); });
    if (btnRate) {
        btnRate->sceneObject().SetActive(!screens::AppUrl().empty());  // nothing to rate without a page
    }
    AttachClick(btnRate, [this] { OnBtnRateClick(); });
    // This names UIBase's hook directly, so DialogBase::OnEnter does not run for this screen.
    UIBase::OnEnter();
}

void UISetting::OnBtnCloseClick() {
    CloseDialog();
}

void UISetting::OnBtnSFXClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::SFX, kSwitchOff);
    Store().Commit();
    // The choice is already committed, so it is kept even when there is no audio manager to mute.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->SetSFXVolume(0);
    }
    ShowSwitch(false, btnSFX, btnSFXOFF);
}

void UISetting::OnBtnSFXOFFClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::SFX, kSwitchOn);
    Store().Commit();
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->SetSFXVolume(1);
    }
    ShowSwitch(true, btnSFX, btnSFXOFF);
}

void UISetting::OnBtnShakeClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::Shake, kSwitchOff);
    Store().Commit();
    ShowSwitch(false, btnShake, btnShakeOFF);
}

void UISetting::OnBtnShakeOFFClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::Shake, kSwitchOn);
    Store().Commit();
    ShowSwitch(true, btnShake, btnShakeOFF);
}

void UISetting::OnBtnRateClick() {
    PlayClick();
    screens::OpenAppUrl();
}
