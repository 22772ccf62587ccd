#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "screens/UIBase.h"

/// What the three small dialogs share: a panel that grows in on opening and shrinks away before
/// the dialog closes itself, and handlers attached on enter and detached on exit.
class DialogBase : public UIBase {
  public:
    engine::Ref<engine::SceneObject> Bg;

    void OnEnter() override;
    void OnExit() override;

  protected:
    /// Shrinks the panel and closes the dialog; a second press while it shrinks is ignored.
    void CloseDialog(std::function<void()> afterClose = nullptr);
};
