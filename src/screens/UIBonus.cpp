/*
 * Runs the bonus result from its staged entrance to one of two ways out. Init stores the coin
 * count, then Enter reveals the parts in turn and allows presses at its end. Next shrinks the
 * screen and sends Notifications::Next; the triple path first flies the coins, pays twice count_
 * through AddCoin, counts the label and then leaves by the same Exit. Both ways out must pass
 * AcceptTransition, while the skin button opens its screen without closing this one.
 */
#include "screens/UIBonus.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/ui/PersistentCall.h"
#include "framework/GameConstants.h"
#include "framework/Saturating.h"
#include "screens/CoinCounter.h"
#include "screens/ScreenTweens.h"
#include "screens/UIManager.h"
#include "services/CoinData.h"
#include "services/SkinManager.h"
#include "services/audio/AudioManager.h"

using engine::Ease;
using namespace screens;
using namespace zentik::framework;

void UIBonus::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("Bg", Bg)("transTitle", transTitle)("txtTitle", txtTitle)("txtComplete", txtComplete)(
        "transCoin", transCoin)("txtCoin", txtCoin)("imgCoin", imgCoin)("uiCoins", uiCoins)("uiCoin", uiCoin)(
        "btnNext", btnNext)("btnSkin", btnSkin)("bonusClip", bonusClip)("eftFirework", eftFirework)(
        "imgNewSkin", imgNewSkin);
}

// Sets both the number shown and the base of the triple reward; count_ is kept even when the label
// is missing.
void UIBonus::Init(int coinCount) {
    if (txtCoin) {
        txtCoin->text = std::to_string(coinCount);
    }
    count_ = coinCount;
}

void UIBonus::OnEnter() {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySFX(bonusClip, 1, nullptr);
    }
    if (imgNewSkin) {
        imgNewSkin->sceneObject().SetActive(SkinManager::Instance().CheckCanUnlockNewSkin());
    }
    sceneObject().SetActive(true);
    StartRoutine(Enter(), "Enter");
    AttachClick(btnNext, [this] { OnBtnNextClick(); });
    AttachClick(btnSkin, [this] { OnBtnSkinClick(); });
    UIBase::OnEnter();
}

// The waits add up to 1.9 s with animTime at 0.3: 0.3, three of 0.1, 1 and 0.3. The tweens last
// longer than the 0.1 s gaps, so txtTitle, txtComplete and transCoin overlap as they grow.
engine::Routine UIBonus::Enter() {
    MoveLocalXTo(transTitle.get(), 0, animTime, Ease::Linear);
    co_await engine::WaitSeconds{animTime};
    ScaleTo(ObjectOf(txtTitle), 1, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{0.1f};
    ScaleTo(ObjectOf(txtComplete), 1, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{0.1f};
    ScaleTo(transCoin.get(), 1, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{0.1f};
    if (eftFirework) {
        eftFirework->Play();
    }
    co_await engine::WaitSeconds{1};
    ScaleTo(ObjectOf(btnNext), 2.5f, animTime, Ease::OutBack);
    // A relative move: a second run on the same screen would lift the button by 540 in all instead
    // of 270.
    MoveBy(ObjectOf(btnSkin), {0, 270, 0}, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{animTime};
    AllowPresses();
}

void UIBonus::OnBtnNextClick() {
    if (!AcceptTransition()) {
        return;
    }
    PlayClick();
    StartRoutine(Exit([this] { facade().SendNotification(Notifications::Next); }), "Exit");
}

void UIBonus::OnBtnSkinClick() {
    PlayClick();
    if (UIManager::instance != nullptr) {
        UIManager::instance->OpenUI(EUITYPE::UISkin, nullptr);
    }
}

void UIBonus::OnBtnAdsClick() {
    if (!AcceptTransition()) {
        return;
    }
    PlayClick();
    StartRoutine(TripleCoin(), "TripleCoin");
}

engine::Routine UIBonus::TripleCoin() {
    if (uiCoins) {
        uiCoins->SetActive(true);
    }
    for (const auto& coinRef : uiCoin) {
        // The wait comes before the null test, so an empty entry still takes its turn; ten entries
        // need 1 s.
        co_await engine::WaitSeconds{0.1f};
        engine::SceneObject* coin = coinRef.get();
        if (coin == nullptr) {
            continue;
        }
        // Each coin heads for where the icon stands when it is sent off.
        engine::Vec3 target = imgCoin ? imgCoin->transform().position() : engine::Vec3{};
        engine::Transform& t = coin->transform();
        engine::Tween::RotateBy(t, {0, -360, 0}, 1.5f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
        engine::Vec3 jitter{engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(-50.0f, 50.0f), 0};
        // The scatter ends at 0.25 s and the flight below starts at 0.75 s, so the two tweens do
        // not write the position at once.
        engine::Tween::MoveLocal(t, t.localPosition() + jitter, 0.25f).SetEase(Ease::Linear);
        // The flight outlives this loop step, so the callback holds a Ref and asks it again on
        // landing, in case the coin is gone.
        engine::Ref<engine::SceneObject> flying(coin);
        engine::Tween::Move(t, {target.x, target.y, t.position().z}, 1)
            .SetEase(Ease::InBack)
            .SetDelay(0.75f)
            .OnComplete([flying] {
                if (auto* obj = flying.get()) {
                    obj->SetActive(false);
                }
            });
    }
    // The last coin lands 1.75 s after it is sent, 0.75 of delay plus 1 of flight, so the payment
    // starts 0.25 s before that.
    co_await engine::WaitSeconds{1.5f};
    // Pays the two extra shares: a count of 100 gives 200, which with the 100 shown makes the
    // triple. A plain 2 * count_ could overflow an int.
    int twice = Saturating::Multiply(2, count_);
    StartRoutine(Add(twice), "Add");
    facade().SendNotification(Notifications::AddCoin, std::make_shared<CoinData>(nullptr, twice));
}

// Leaves without another press: Exit follows 0.5 s after the label has counted.
engine::Routine UIBonus::Add(int value) {
    co_await CountLabel(txtCoin, value);
    co_await engine::WaitSeconds{0.5f};
    co_await Exit([this] { facade().SendNotification(Notifications::Next); });
}

engine::Routine UIBonus::Exit(std::function<void()> action) {
    co_await ShrinkAndClose(Bg, animTime, std::move(action));
}

void UIBonus::OnExit() {
    UIBase::OnExit();
}
// UIManager calls this when the screen becomes the one that takes input, and OnPause when another
// replaces it.
void UIBonus::OnResume() {
    AllowPresses();
}
void UIBonus::OnPause() {
    _handleAble = false;
}
