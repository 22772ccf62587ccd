#pragma once

#include "screens/DialogBase.h"

/// A message dialog whose two buttons only close it.
class UIRestore : public DialogBase {
  public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnOk;

    void Reflect(engine::Fields& f) override;
    void OnEnter() override;
    void Close() { CloseDialog(); }
};
