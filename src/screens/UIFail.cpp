/*
 * Shows how far the run got and offers three ways on. Enter brings in the texts and then the
 * buttons, and allows presses last. Replay and revive shrink the screen first and send their
 * notification through Exit, while home switches to the main menu at once. A revive is paid by an
 * AddCoin notification with a negative amount; with too few coins the screen stays and shows what
 * is missing.
 */
#include "screens/UIFail.h"

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "framework/GameConstants.h"
#include "screens/CoinShortfall.h"
#include "screens/ScreenTweens.h"
#include "screens/UIManager.h"
#include "services/CoinData.h"

using engine::Ease;
using namespace screens;
using namespace zentik::framework;

void UIFail::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("Bg", Bg)("transTitle", transTitle)("txtTitle", txtTitle)("txtProgress", txtProgress)(
        "txtReason", txtReason)("txtNeedMore", txtNeedMore)("btnReplay", btnReplay)("btnHome", btnHome)(
        "btnCoin", btnCoin);
}

// Takes a fraction, not a percentage: 0.456 becomes 45.6 and shows as 46%. Nothing is clamped, so
// 1.2 would show 120%.
void UIFail::Init(float progress) {
    if (txtProgress) {
        // Whole percent, halves away from zero.
        txtProgress->text =
            "Complete  " + std::to_string(static_cast<int>(std::lround(progress * 100))) + "%";
    }
}

void UIFail::OnEnter() {
    sceneObject().SetActive(true);
    StartRoutine(Enter(), "Enter");
    AttachClick(btnReplay, [this] { OnBtnReplayClick(); });
    AttachClick(btnHome, [this] { OnBtnHomeClick(); });
    AttachClick(btnCoin, [this] { OnBtnCoinClick(); });
    UIBase::OnEnter();
}

// With animTime at 0.3 the waits total 1.1 s. The coin button rises first, and the other two start
// only when it has arrived. The moves are relative, so they suit one run per loaded screen.
engine::Routine UIFail::Enter() {
    MoveLocalXTo(transTitle.get(), 0, animTime, Ease::Linear);
    co_await engine::WaitSeconds{animTime};
    ScaleTo(ObjectOf(txtTitle), 1, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{0.1f};
    ScaleTo(ObjectOf(txtProgress), 1, animTime, Ease::OutBack);
    ScaleTo(ObjectOf(txtReason), 1, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{0.1f};
    MoveBy(ObjectOf(btnCoin), {0, 265, 0}, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{animTime};
    MoveBy(ObjectOf(btnReplay), {0, 245, 0}, animTime, Ease::OutBack);
    MoveBy(ObjectOf(btnHome), {0, 250, 0}, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{animTime};
    AllowPresses();
}

void UIFail::OnBtnReplayClick() {
    if (!AcceptTransition()) {
        return;
    }
    PlayClick();
    StartRoutine(Exit([this] { facade().SendNotification(Notifications::RePlay); }), "Exit");
}

void UIFail::OnBtnHomeClick() {
    if (!AcceptTransition()) {
        return;
    }
    PlayClick();
    // Recovery goes out before the menu opens, and the menu opens before this screen closes. There
    // is no shrinking here, so Exit is not used.
    facade().SendNotification(Notifications::Recovery);
    if (UIManager::instance != nullptr) {
        UIManager::instance->OpenUI(EUITYPE::UIMainMenu, nullptr);
        UIManager::instance->CloseUI(this);
    }
}

void UIFail::OnBtnCoinClick() {
    int coins = engine::SettingsStore::Current().GetInt(SettingsKeys::Coin, SettingsDefaults::Coin);
    // The saved balance decides, read at the press. Exactly 200 is enough; 150 leads to a
    // shortfall of 50. This branch tests _handleAble itself and takes no transition, because the
    // player stays here and may still choose another button.
    if (coins < kRevivePrice) {
        if (_handleAble) {
            PlayClick();
            // Stays empty when there is no reason line.
            engine::Ref<engine::SceneObject> reason;
            if (txtReason) {
                reason = engine::Ref<engine::SceneObject>(txtReason->sceneObject());
            }
            StartRoutine(CoinShortfall::Show(btnCoin, txtNeedMore, reason, kRevivePrice - coins),
                         "Shortfall");
        }
        return;
    }
    if (!AcceptTransition()) {
        return;
    }
    PlayClick();
    // The price is sent before the closing animation and Revive goes out through Exit, so the
    // payment precedes the revive.
    facade().SendNotification(Notifications::AddCoin, std::make_shared<CoinData>(nullptr, -kRevivePrice));
    StartRoutine(Exit([this] { facade().SendNotification(Notifications::Revive, true); }), "Exit");
}

engine::Routine UIFail::Exit(std::function<void()> action) {
    co_await ShrinkAndClose(Bg, animTime, std::move(action));
}

// The click handlers capture this, so they are detached as the screen leaves.
void UIFail::OnExit() {
    DetachClicks();
    UIBase::OnExit();
}

void UIFail::OnResume() {
    AllowPresses();
}
void UIFail::OnPause() {
    _handleAble = false;
}
