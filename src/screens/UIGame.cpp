/*
 * Drives the HUD from two sides. Notifications from the rest of the game set the level label, the
 * progress bar, the coin label and the first-play hint, while button presses work the settings
 * panel and its switches. The settings store holds the coin balance and the switches, and the
 * panel reads them again whenever it opens. Opening the panel stops game time, so closing it and
 * leaving the HUD both have to start it again.
 */
#include "screens/UIGame.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "framework/GameConstants.h"
#include "framework/INotification.h"
#include "screens/AppPage.h"
#include "screens/CoinCounter.h"
#include "screens/ScreenTweens.h"
#include "screens/UIManager.h"
#include "services/ZentikUtil.h"
#include "services/audio/AudioManager.h"

using engine::Ease;
using namespace screens;
using namespace zentik::framework;

namespace {
engine::SettingsStore& Store() {
    return engine::SettingsStore::Current();
}

// HasCurrent is tested first, so Current is not asked for where no platform is set.
bool HasPurchases() {
    return engine::Platform::HasCurrent() && engine::Platform::Current().HasPurchaseService();
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) {
        button->sceneObject().SetActive(shown);
    }
}
}  // namespace

void UIGame::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("Top", Top)("txtCoin", txtCoin)("txtLevel", txtLevel)("btnSetting", btnSetting)(
        "transSetting", transSetting)("btnSFX", btnSFX)("btnSFXOFF", btnSFXOFF)("btnShake", btnShake)(
        "btnShakeOFF", btnShakeOFF)("btnRestore", btnRestore)("btnRate", btnRate)(
        "progressFill", progressFill)("txtProgressCoins", txtProgressCoins)("hint", hint);
}

// Each name listed here has its branch in HandleNotification; keep the two in step.
std::vector<std::string> UIGame::ListNotificationInterests() {
    return {Notifications::SetLevel,      Notifications::AddCoin,  Notifications::JustAdd,
            Notifications::LevelProgress, Notifications::Complete, Notifications::GameOver};
}

void UIGame::HandleNotification(INotification& notification) {
    const std::string& name = notification.name();
    if (name == Notifications::SetLevel) {
        SetLevel(notification.body().ToString());
    } else if (name == Notifications::AddCoin) {
        if (auto coinData = notification.body().AsRecord<CoinData>()) {
            AddCoin(*coinData);
        }
    } else if (name == Notifications::JustAdd) {
        // JustAdd only runs the label, while AddCoin also writes the new balance to the store. A
        // sender that has not saved the coins itself needs AddCoin.
        StartRoutine(JustAdd(notification.body().AsInt()), "JustAdd");
    } else if (name == Notifications::Complete || name == Notifications::GameOver) {
        if (hint) {
            hint->OnLevelEnded();
        }
    } else if (name == Notifications::LevelProgress) {
        if (auto progress = notification.body().AsRecord<LevelProgress>()) {
            ShowProgress(*progress);
        }
    }
}

void UIGame::OnEnter() {
    if (txtCoin) {
        txtCoin->text = std::to_string(Store().GetInt(SettingsKeys::Coin, SettingsDefaults::Coin));
    }
    // The handlers capture this, so OnExit has to detach them. The restore button is absent here
    // because the template binds it to OpenRestore; attaching it as well would run that twice for
    // a press.
    AttachClick(btnSetting, [this] { Setting(); });
    AttachClick(btnSFX, [this] { OnBtnSFXClick(); });
    AttachClick(btnSFXOFF, [this] { OnBtnSFXOFFClick(); });
    AttachClick(btnShake, [this] { OnBtnShakeClick(); });
    AttachClick(btnShakeOFF, [this] { OnBtnShakeOFFClick(); });
    AttachClick(btnRate, [this] { OnBtnRateClick(); });
    UIBase::OnEnter();
}

void UIGame::HoldBoard(bool hold) {
    // Game time stands still under the panel: the grids, the eater and every routine of the board
    // wait, and the eater takes no drag; the panel itself slides on real time.
    engine::Time::SetTimeScale(hold ? 0.0f : 1.0f);
}

void UIGame::OnExit() {
    // The time scale is global: leaving with the panel open would otherwise keep the whole game at
    // a standstill.
    if (isShowSettingPanel) {
        HoldBoard(false);
    }
    DetachClicks();
    _handleAble = false;
}

// Takes the number the player sees, not the id kept in the store; the hint parses the same text to
// recognise level 1.
void UIGame::SetLevel(const std::string& levelId) {
    if (txtLevel) {
        txtLevel->text = "LEVEL " + levelId;
    }
    if (hint) {
        hint->OnLevelShown(levelId);
    }
}

void UIGame::ShowProgress(const LevelProgress& progress) {
    if (progressFill) {
        // The bar is filled by moving its right anchor, so a share of 0.4 covers 40% of the
        // parent's width. The clamp keeps a share such as 1.2 from running past the end.
        progressFill->SetAnchorMax({std::clamp(progress.Share(), 0.0f, 1.0f), 1});
    }
    if (txtProgressCoins) {
        txtProgressCoins->sceneObject().SetActive(progress.coins);
        txtProgressCoins->text = std::to_string(progress.collected);
    }
}

float UIGame::progressShown() const {
    return progressFill ? progressFill->anchorMax().x : 0.0f;
}

void UIGame::AddCoin(const CoinData& coinData) {
    StartRoutine(Add(coinData.score), "Add");
}

engine::Routine UIGame::Add(int value) {
    // A payment (a revive, a reward) is durable at once.
    Store().SetInt(SettingsKeys::Coin,
                   CoinBalanceAfter(Store().GetInt(SettingsKeys::Coin, SettingsDefaults::Coin), value));
    // Saved before the first wait, so the balance does not depend on the label finishing its
    // count.
    Store().Commit();
    co_await CountLabel(txtCoin, value);
}

engine::Routine UIGame::JustAdd(int value) {
    co_await CountLabel(txtCoin, value);
}

// Shows one button of each on/off pair, the one matching the stored state: with sound on, btnSFX
// shows and btnSFXOFF hides.
void UIGame::ShowSwitches() {
    bool sound = Store().GetInt(SettingsKeys::SFX, SettingsDefaults::SFX) == kSwitchOn;
    SetShown(btnSFX, sound);
    SetShown(btnSFXOFF, !sound);
    bool shake = Store().GetInt(SettingsKeys::Shake, SettingsDefaults::Shake) == kSwitchOn;
    SetShown(btnShake, shake);
    SetShown(btnShakeOFF, !shake);
    bool online = zentik::ZentikUtil::Instance().IsNetworkReachability();
    // Offered only where they can do what they say: a store page to rate, purchases to restore.
    SetShown(btnRestore, HasPurchases());
    SetShown(btnRate, !AppUrl().empty());
    if (btnRestore) {
        // Being offline greys the button out but does not hide it, so the panel's layout does not
        // depend on the network.
        btnRestore->SetInteractable(online);
    }
    if (btnRate) {
        btnRate->SetInteractable(online);
    }
    // Has to come last, since it reads which optional buttons were just made active.
    FitSettingPanel();
}

void UIGame::FitSettingPanel() {
    auto* panel = transSetting ? transSetting->GetComponent<engine::RectTransform>() : nullptr;
    const std::array<engine::Button*, 2> optional{btnRestore.get(), btnRate.get()};
    if (panel == nullptr || optional[0] == nullptr || optional[1] == nullptr) {
        return;
    }
    // The template's layout is captured once, with a height of 0 meaning not captured yet. Later
    // calls start from these values; reading the already shrunk panel again would shrink it
    // further each time.
    if (panelHeight_ == 0) {
        panelHeight_ = panel->sizeDelta().y;
        for (size_t i = 0; i < optional.size(); ++i) {
            optionalSlots_[i] = optional[i]->GetComponent<engine::RectTransform>()->anchoredPosition().y;
        }
    }
    // Shown buttons close up from the top and the panel ends under the last: no empty slot.
    size_t filled = 0;
    // The array order is the order from the top. With only the rate button shown, filled is still
    // 0 when it is reached, so it takes the restore button's slot.
    for (engine::Button* button : optional) {
        if (button->sceneObject().activeSelf()) {
            auto* rect = button->GetComponent<engine::RectTransform>();
            rect->SetAnchoredPosition({rect->anchoredPosition().x, optionalSlots_[filled++]});
        }
    }
    // The distance between the two slots is the height one hidden button frees. With slots at -300
    // and -400 and a panel 600 high, one hidden button gives 500 and two give 400.
    float slot = optionalSlots_[0] - optionalSlots_[1];
    panel->SetSizeDelta(
        {panel->sizeDelta().x, panelHeight_ - slot * static_cast<float>(optional.size() - filled)});
}

void UIGame::Setting() {
    if (!_handleAble) {
        return;
    }
    // Presses are refused until the slide ends. The slides are relative, 250 down and 250 up, so
    // one starting in the middle of another could leave the panel out of place.
    _handleAble = false;
    PlayClick();
    engine::TweenHandle slide;
    if (isShowSettingPanel) {
        isShowSettingPanel = false;
        HoldBoard(false);
        slide = MoveBy(transSetting.get(), {0, 250, 0}, 0.3f, Ease::InQuad);
    } else {
        isShowSettingPanel = true;
        HoldBoard(true);
        // Refreshed before the slide, so the panel comes into view with the right buttons and
        // height.
        ShowSwitches();
        slide = MoveBy(transSetting.get(), {0, -250, 0}, 0.3f, Ease::OutQuad);
    }
    if (slide.IsActive()) {
        // Opening has just set the time scale to 0; on game time this slide would never finish and
        // presses would stay refused.
        slide.SetIgnoreTimeScale();
        // The slide may outlast the HUD, so the callback holds a Ref and tests it instead of
        // capturing this.
        slide.OnComplete([self = engine::Ref<UIGame>(this)] {
            if (self) {
                self->_handleAble = true;
            }
        });
    } else {
        // With no slide running there is no completion to wait for, so presses are taken again at
        // once.
        _handleAble = true;
    }
}

void UIGame::OnBtnSFXClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::SFX, kSwitchOff);
    Store().Commit();
    // The choice is already stored by now, so it is kept even when there is no audio manager to
    // apply it to.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->SetSFXVolume(0);
    }
    SetShown(btnSFX, false);
    SetShown(btnSFXOFF, true);
}

void UIGame::OnBtnSFXOFFClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::SFX, kSwitchOn);
    Store().Commit();
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->SetSFXVolume(1);
    }
    SetShown(btnSFX, true);
    SetShown(btnSFXOFF, false);
}

void UIGame::OnBtnShakeClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::Shake, kSwitchOff);
    Store().Commit();
    SetShown(btnShake, false);
    SetShown(btnShakeOFF, true);
}

void UIGame::OnBtnShakeOFFClick() {
    PlayClick();
    Store().SetInt(SettingsKeys::Shake, kSwitchOn);
    Store().Commit();
    SetShown(btnShake, true);
    SetShown(btnShakeOFF, false);
}

void UIGame::OnBtnRateClick() {
    PlayClick();
    OpenAppUrl();
}

void UIGame::OpenRestore() {
    if (!HasPurchases()) {
        return;  // nothing to restore: never say it was
    }
    PlayClick();
    if (UIManager::instance != nullptr) {
        UIManager::instance->OpenUI(EUITYPE::UIRestore, nullptr);
    }
}
