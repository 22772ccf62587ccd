#pragma once

#include <array>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/FirstPlayHint.h"
#include "screens/UIBase.h"
#include "services/CoinData.h"
#include "services/LevelProgress.h"

/// The in-game HUD: level label, the counting coin label and the drop-down settings panel.
class UIGame : public UIBase {
  public:
    engine::Ref<engine::SceneObject> Top;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::SceneObject> transSetting;
    engine::Ref<engine::Button> btnSFX;
    engine::Ref<engine::Button> btnSFXOFF;
    engine::Ref<engine::Button> btnShake;
    engine::Ref<engine::Button> btnShakeOFF;
    engine::Ref<engine::Button> btnRestore;
    engine::Ref<engine::Button> btnRate;
    /// The fill of the thin bar under the level label; its right anchor is the share collected.
    engine::Ref<engine::RectTransform> progressFill;
    /// Beside the bar on a bonus level: the coins collected so far.
    engine::Ref<engine::Text> txtProgressCoins;
    /// The first-play hand and the red-cube callout over the board.
    engine::Ref<FirstPlayHint> hint;

    void Reflect(engine::Fields& f) override;
    void OnEnter() override;
    void OnExit() override;
    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(zentik::framework::INotification& notification) override;

    void SetLevel(const std::string& levelId);
    void AddCoin(const CoinData& coinData);
    void ShowProgress(const LevelProgress& progress);
    /// The share of the level the bar shows filled, 0 to 1.
    float progressShown() const;
    void Setting();
    void OnBtnSFXClick();
    void OnBtnSFXOFFClick();
    void OnBtnShakeClick();
    void OnBtnShakeOFFClick();
    void OnBtnRateClick();
    /// Opens the restore message; the template binds it to the panel's restore button.
    void OpenRestore();

    bool settingPanelShown() const { return isShowSettingPanel; }

  private:
    engine::Routine Add(int value);
    engine::Routine JustAdd(int value);
    void ShowSwitches();
    void FitSettingPanel();
    void HoldBoard(bool hold);

    bool isShowSettingPanel = false;
    /// The panel's height and the slots of its optional buttons as laid out in the template.
    float panelHeight_ = 0;
    std::array<float, 2> optionalSlots_{};
};
