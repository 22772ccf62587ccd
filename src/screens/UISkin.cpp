/*
 * Runs the skin shop. OnEnter orders the skin list, builds a row for each skin and attaches the
 * buttons; notifications then open the buy panel or move the current row. The open offer stays in
 * buyData, while its price is read back from the panel's label when buying and closing.
 * _handleAble gates buying and closing, and is off while the panel shrinks away.
 */
#include "screens/UISkin.h"

#include <algorithm>
#include <charconv>

#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/Template.h"
#include "framework/GameConstants.h"
#include "framework/INotification.h"
#include "screens/CoinCounter.h"
#include "screens/CoinShortfall.h"
#include "screens/ScreenTweens.h"
#include "screens/UIManager.h"
#include "services/audio/AudioManager.h"

using engine::Ease;
using namespace screens;
using namespace zentik::framework;

namespace {
engine::SettingsStore& Store() {
    return engine::SettingsStore::Current();
}
}  // namespace

void UISkin::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("txtCoin", txtCoin)("btnClose", btnClose)("skinItem", skinItem)("content", content)(
        "buyPanel", buyPanel)("buyBg", buyBg)("btnCloseBuyPanel", btnCloseBuyPanel)("btnBuy", btnBuy)(
        "txtPay", txtPay)("txtNeedMore", txtNeedMore)("imgPreview", imgPreview)("eftConfetti", eftConfetti)(
        "buyClip", buyClip);
}

std::vector<std::string> UISkin::ListNotificationInterests() {
    return {Notifications::ShowBuyPanel, Notifications::SetCurItem};
}

// The name decides how the body is read, so a sender has to pair ShowBuyPanel with a BuyData
// record and SetCurItem with a UISkinItem component.
void UISkin::HandleNotification(INotification& notification) {
    const std::string& name = notification.name();
    if (name == Notifications::ShowBuyPanel) {
        ShowBuyPanel(notification.body().AsRecord<BuyData>());
    } else if (name == Notifications::SetCurItem) {
        SetCurItem(notification.body().AsComponent<UISkinItem>());
    }
}

void UISkin::OnEnter() {
    UIBase::OnEnter();
    if (txtCoin) {
        txtCoin->text = std::to_string(Store().GetInt(SettingsKeys::Coin, SettingsDefaults::Coin));
    }
    skinDatas = &SkinManager::Instance().GetAllSkin();
    // This reorders the list skinDatas points to, not a copy. Unlocked skins come first and each
    // group keeps its order: locked A, unlocked B, locked C, unlocked D become B, D, A, C.
    std::stable_partition(skinDatas->begin(), skinDatas->end(),
                          [](const std::shared_ptr<SkinData>& s) { return s->isUnlock; });
    int worn = Store().GetInt(SettingsKeys::CurSkin, SettingsDefaults::CurSkin);
    if (skinItem) {
        for (const auto& skin : *skinDatas) {
            engine::SceneObject* row = engine::Instantiate(skinItem->sceneObject(), content.get());
            auto* item = row != nullptr ? row->GetComponent<UISkinItem>() : nullptr;
            // A row without the component is left out of rows_ and cannot become curItem.
            if (item == nullptr) {
                continue;
            }
            item->Init(skin);
            rows_.emplace_back(item);
            if (skin->skinId == worn) {
                curItem = item;
            }
        }
    }
    // Like every screen's, each accepted press of the shop's buttons clicks.
    AttachClick(btnClose, [this] { ClickThen(&UISkin::Close); });
    AttachClick(btnBuy, [this] { ClickThen(&UISkin::BuySkin); });
    AttachClick(btnCloseBuyPanel, [this] { ClickThen(&UISkin::CloseBuyPanel); });
}

void UISkin::OnExit() {
    UIBase::OnExit();
    DetachClicks();
}

// The early return for the same item matters: without it, choosing the current row again would
// deselect it.
void UISkin::SetCurItem(UISkinItem* item) {
    if (item == nullptr || item == curItem.get()) {
        return;
    }
    if (UISkinItem* previous = curItem.get()) {
        previous->DisSelect();
    }
    curItem = item;
}

void UISkin::ShowBuyPanel(std::shared_ptr<BuyData> offer) {
    if (!offer || !offer->skinData) {
        return;
    }
    if (buyPanel) {
        buyPanel->SetActive(true);
    }
    ScaleTo(buyBg.get(), 1, 0.3f, Ease::OutBack);
    if (imgPreview) {
        imgPreview->sprite = offer->preview;
    }
    // The price is copied out now because offer is moved into buyData below and is empty
    // afterwards.
    int price = offer->skinData->coin;
    if (txtPay) {
        txtPay->text = std::to_string(price);
    }
    buyData = std::move(offer);
    // Grey is only a hint; the button still takes presses, and BuySkin answers one with the
    // shortfall.
    bool affordable = Store().GetInt(SettingsKeys::Coin, SettingsDefaults::Coin) >= price;
    if (txtPay) {
        txtPay->color = affordable ? engine::Color::White() : kPayGrey;
    }
}

// Reads the number at the start of the label, so "500" gives 500. A missing label, or text that
// does not start with a number or is too large for an int, gives 0.
int UISkin::ShownPrice() const {
    int price = 0;
    if (txtPay) {
        const std::string& text = txtPay->text;
        std::from_chars(text.data(), text.data() + text.size(), price);
    }
    return price;
}

void UISkin::BuySkin() {
    if (!_handleAble || !buyData) {
        return;
    }
    // The clamp keeps a negative label from adding coins.
    int price = std::max(0, ShownPrice());
    int coins = Store().GetInt(SettingsKeys::Coin, SettingsDefaults::Coin);
    // With 300 coins and a price of 500 the missing 200 is shown, and neither the balance nor the
    // offer is touched.
    if (coins < price) {
        StartRoutine(CoinShortfall::Show(btnBuy, txtNeedMore, {}, price - coins), "Shortfall");
        return;
    }
    int balance = CoinBalanceAfter(Store().GetInt(SettingsKeys::Coin, SettingsDefaults::Coin), -price);
    Store().SetInt(SettingsKeys::Coin, balance);
    facade().SendNotification(Notifications::JustAdd, -price);
    if (txtCoin) {
        txtCoin->text = std::to_string(balance);
    }
    // The callback gets 0 for a purchase. It is called again with the shown price once the panel
    // has closed, so it has to cope with both calls in that order.
    if (buyData->callback) {
        buyData->callback(0);
    }
    Store().Commit();  // the price and the skin it bought, together
    Celebrate();
    CloseBuyPanel();
}

void UISkin::Celebrate() {
    if (eftConfetti) {
        eftConfetti->Play();
    }
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySFX(buyClip, 1, nullptr);
    }
}

// Presses are refused from here until done runs, which hides the panel and reports the shown price
// to the offer's callback, whether or not anything was bought.
void UISkin::CloseBuyPanel() {
    if (!_handleAble) {
        return;
    }
    _handleAble = false;
    engine::Ref<UISkin> self(this);
    auto done = [self] {
        // The shop may be gone by the time the tween ends, so it is looked up again through the
        // reference.
        UISkin* shop = self.get();
        if (shop == nullptr) {
            return;
        }
        shop->_handleAble = true;
        if (shop->buyPanel) {
            shop->buyPanel->SetActive(false);
        }
        if (shop->buyData && shop->buyData->callback) {
            shop->buyData->callback(shop->ShownPrice());
        }
    };
    auto shrink = ScaleTo(buyBg.get(), 0, 0.3f, Ease::InBack);
    // With no running tween OnComplete could not be relied on, and _handleAble would stay off;
    // done is then called directly.
    if (shrink.IsActive()) {
        shrink.OnComplete(done);
    } else {
        done();
    }
}

// The flag is tested before the operation, which may clear it. The operation runs either way,
// since each one passed here checks the flag itself.
void UISkin::ClickThen(void (UISkin::*operation)()) {
    if (_handleAble) {
        PlayClick();
    }
    (this->*operation)();
}

void UISkin::Close() {
    if (!_handleAble) {
        return;
    }
    // Nothing here turns the flag on again, so a second press during closing does nothing.
    _handleAble = false;
    if (UIManager::instance != nullptr) {
        UIManager::instance->CloseUI(this);
    }
}
