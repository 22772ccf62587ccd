/*
 * Drives a single shop row from its skin record. A locked row shows its price, and a click sends
 * the shop an offer whose callback leads back to OnPrice; an unlocked row is put on by a click.
 * The row reaches the shop only through notifications, and the shop calls DisSelect on the row
 * worn before.
 */
#include "screens/UISkinItem.h"

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/SettingsStore.h"
#include "framework/Facade.h"
#include "framework/GameConstants.h"
#include "screens/BuyData.h"
#include "services/SkinManager.h"

using namespace zentik::framework;

namespace {
constexpr const char* kPreviewFolder = "UI/UISkin/Skin/";

void Send(const char* name, Body body) {
    Facade::getInstance().SendNotification(name, std::move(body));
}
}  // namespace

void UISkinItem::Reflect(engine::Fields& f) {
    f("image", image)("imgPreview", imgPreview)("spUsing", spUsing)("spLock", spLock)("spUnlock", spUnlock)(
        "txtName", txtName)("txtCoin", txtCoin);
}

void UISkinItem::SetShown(const engine::Ref<engine::Text>& label, bool shown) {
    if (label) {
        label->sceneObject().SetActive(shown);
    }
}

void UISkinItem::Init(std::shared_ptr<SkinData> skin) {
    skinData = std::move(skin);
    sceneObject().SetActive(true);
    if (imgPreview) {
        // The skin id is the file name: id 3 loads "UI/UISkin/Skin/3".
        imgPreview->sprite =
            engine::Resources::Load<engine::Sprite>(kPreviewFolder + std::to_string(skinData->skinId));
    }
    if (!skinData->isUnlock) {
        SetShown(txtName, false);
        SetShown(txtCoin, true);
        if (txtCoin) {
            txtCoin->text = std::to_string(skinData->coin);
        }
        if (image) {
            image->sprite = spLock;
        }
        return;
    }
    SetShown(txtName, true);
    SetShown(txtCoin, false);
    // The row starts as "USE", and ShowWorn below replaces that only for the skin stored as worn.
    DisSelect();
    int worn = engine::SettingsStore::Current().GetInt(SettingsKeys::CurSkin, SettingsDefaults::CurSkin);
    if (worn == skinData->skinId) {
        ShowWorn();
    }
}

void UISkinItem::ShowWorn() {
    if (txtName) {
        txtName->text = "USING";
    }
    if (image) {
        image->sprite = spUsing;
    }
}

void UISkinItem::DisSelect() {
    if (txtName) {
        txtName->text = "USE";
    }
    if (image) {
        image->sprite = spUnlock;
    }
}

void UISkinItem::OnClick() {
    if (!skinData) {
        return;
    }
    if (!skinData->isUnlock) {
        // The offer can outlive the row, so the callback holds a Ref and does nothing once the row
        // is gone.
        engine::Ref<UISkinItem> self(this);
        auto preview = imgPreview ? imgPreview->sprite : nullptr;
        Send(Notifications::ShowBuyPanel, std::make_shared<BuyData>(skinData, preview, [self](int32_t coin) {
                 if (self) {
                     self->OnPrice(coin);
                 }
             }));
        return;
    }
    Send(Notifications::ChangeSkin, skinData->skinId);
    // The row marks itself, since the shop's SetCurItem handler only resets the previous row.
    ShowWorn();
    Send(Notifications::SetCurItem, this);
}

// Receives the price from the buy panel. Zero or less means bought; a positive one, such as 150
// after the panel is closed, is only recorded and leaves the lock state as it is.
void UISkinItem::OnPrice(int32_t coin) {
    skinData->coin = coin;
    if (txtCoin) {
        txtCoin->text = std::to_string(coin);
    }
    if (coin <= 0) {
        skinData->isUnlock = true;
        // Called, despite its name, right after the record has been marked unlocked.
        SkinManager::Instance().LockSkin(skinData->skinId);
        SetShown(txtName, true);
        SetShown(txtCoin, false);
        ShowWorn();
        Send(Notifications::SetCurItem, this);
        // With isUnlock now true, the click takes the unlocked path and sends ChangeSkin, so a
        // bought skin is worn at once. Before that assignment it would send another offer.
        OnClick();
    }
    SkinManager::Instance().UpdateSkinData(skinData);
}
