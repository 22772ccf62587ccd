#pragma once

#include "screens/DialogBase.h"

/// The settings dialog: sound and vibration switches and the rate button.
class UISetting : public DialogBase {
  public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnSFX;
    engine::Ref<engine::Button> btnSFXOFF;
    engine::Ref<engine::Button> btnShake;
    engine::Ref<engine::Button> btnShakeOFF;
    engine::Ref<engine::Button> btnRate;
    /// The last row of switches and the line between it and the rate button.
    engine::Ref<engine::SceneObject> lastRow;
    engine::Ref<engine::SceneObject> rateLine;

    void Reflect(engine::Fields& f) override;
    void OnEnter() override;
    void OnBtnCloseClick();
    void OnBtnSFXClick();
    void OnBtnSFXOFFClick();
    void OnBtnShakeClick();
    void OnBtnShakeOFFClick();
    void OnBtnRateClick();

  private:
    void FitWithoutRate();
    void ShowSwitch(bool on, const engine::Ref<engine::Button>& onButton,
                    const engine::Ref<engine::Button>& offButton);

    bool fittedWithoutRate_ = false;
};
