#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BuyData.h"
#include "screens/UIBase.h"
#include "screens/UISkinItem.h"
#include "services/SkinManager.h"

/// The skin shop: a row per skin, wear an owned one, buy a locked one through the buy panel.
class UISkin : public UIBase {
  public:
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<UISkinItem> skinItem;
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::SceneObject> buyPanel;
    engine::Ref<engine::SceneObject> buyBg;
    engine::Ref<engine::Button> btnCloseBuyPanel;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> txtPay;
    /// Under the buy button for a moment: how many coins the skin still needs.
    engine::Ref<engine::Text> txtNeedMore;
    engine::Ref<engine::Image> imgPreview;
    /// A burst of confetti over the shop and its sound, for every skin bought.
    engine::Ref<engine::ParticleSystem> eftConfetti;
    std::shared_ptr<engine::AudioClip> buyClip;
    std::shared_ptr<BuyData> buyData;
    SkinManager::SkinList* skinDatas = nullptr;
    engine::Ref<UISkinItem> curItem;

    static constexpr engine::Color kPayGrey{0.65f, 0.65f, 0.65f, 1};

    void Reflect(engine::Fields& f) override;
    void OnEnter() override;
    void OnExit() override;
    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(zentik::framework::INotification& notification) override;

    /// The rows built by OnEnter, in list order.
    const std::vector<engine::Ref<UISkinItem>>& rows() const { return rows_; }

  private:
    void Close();
    /// Plays the click for a press the screen takes now, then runs the button's operation.
    void ClickThen(void (UISkin::*operation)());
    void SetCurItem(UISkinItem* item);
    void ShowBuyPanel(std::shared_ptr<BuyData> offer);
    void CloseBuyPanel();
    void BuySkin();
    void Celebrate();
    int ShownPrice() const;

    std::vector<engine::Ref<UISkinItem>> rows_;
};
