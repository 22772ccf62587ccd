/*
 * Runs the settings dialog. On entry it picks the visible button of each on/off pair from the
 * stored value, attaches the click handlers, and shortens the panel when there is no app page to
 * rate. Each switch handler then stores the new value, commits it and swaps the pair, so the store
 * and the buttons agree.
 */
#include "screens/UISetting.h"

#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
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
        "btnShakeOFF", btnShakeOFF)("btnRate", btnRate)("lastRow", lastRow)("rateLine", rateLine);
}

// Keeps one button of the pair active and the other inactive; a button that is not set is skipped.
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
    // Only kSwitchOn counts as on; another stored value shows the off button.
    ShowSwitch(Store().GetInt(SettingsKeys::SFX, SettingsDefaults::SFX) == kSwitchOn, btnSFX, btnSFXOFF);
    ShowSwitch(Store().GetInt(SettingsKeys::Shake, SettingsDefaults::Shake) == kSwitchOn, btnShake,
               btnShakeOFF);
    AttachClick(btnClose, [this] { OnBtnCloseClick(); });
    AttachClick(btnSFX, [this] { OnBtnSFXClick(); });
    AttachClick(btnSFXOFF, [this] { OnBtnSFXOFFClick(); });
    AttachClick(btnShake, [this] { OnBtnShakeClick(); });
    AttachClick(btnShakeOFF, [this] { OnBtnShakeOFFClick(); });
    // The check of btnRate has to come first, because FitWithoutRate dereferences it without
    // asking.
    if (btnRate && screens::AppUrl().empty()) {
        FitWithoutRate();  // nothing to rate without a page
    }
    AttachClick(btnRate, [this] { OnBtnRateClick(); });
    UIBase::OnEnter();
}

void UISetting::FitWithoutRate() {
    btnRate->sceneObject().SetActive(false);
    if (rateLine) {
        rateLine->SetActive(false);
    }
    auto* bg = Bg ? Bg->GetComponent<engine::RectTransform>() : nullptr;
    auto* rate = btnRate->GetComponent<engine::RectTransform>();
    auto* row = lastRow ? lastRow->GetComponent<engine::RectTransform>() : nullptr;
    // The flag keeps a second entry from cutting the panel again. The rate button and its line are
    // hidden before this return, so they go even when the panel cannot be measured.
    if (fittedWithoutRate_ || bg == nullptr || rate == nullptr || row == nullptr) {
        return;
    }
    fittedWithoutRate_ = true;
    // The panel ends as far under the last row as it did under the rate button, its top staying put.
    float bottom = -bg->sizeDelta().y / 2;
    // Positions are taken from the panel's centre. With a height of 600 the bottom is -300; a rate
    // button at -220, 80 high, ends at -260, so margin is 40. A last row at -100, 60 high, ends at
    // -130, so cut is -130 - 40 + 300 = 130 and the new height 470.
    float margin = rate->anchoredPosition().y - rate->sizeDelta().y / 2 - bottom;
    float cut = row->anchoredPosition().y - row->sizeDelta().y / 2 - margin - bottom;
    if (cut <= 0) {
        return;
    }
    bg->SetSizeDelta({bg->sizeDelta().x, bg->sizeDelta().y - cut});
    for (engine::SceneObject* child : Bg->children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        // Half the cut, 65 in that example, keeps a child anchored to the middle as far from the
        // top edge as before: the row's lower edge goes to -195, 40 above the new bottom of -235.
        if (rect != nullptr && rect->anchorMin().y == 0.5f && rect->anchorMax().y == 0.5f) {
            engine::Vec2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({at.x, at.y - cut / 2});
        }
    }
}

void UISetting::OnBtnCloseClick() {
    CloseDialog();
}

// btnSFX is the button shown while sound is on, so pressing it turns sound off; btnSFXOFF does the
// reverse.
void UISetting::OnBtnSFXClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::SFX, kSwitchOff);
    Store().Commit();
    // With no audio manager the choice is still saved and shown.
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

// Unlike sound, there is no running service to tell here: only the stored value changes.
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
