#include "screens/DialogBase.h"

#include "screens/ScreenTweens.h"
#include "screens/UIManager.h"

using engine::Ease;

void DialogBase::OnEnter() {
    screens::ScaleTo(Bg.get(), 1, 0.3f, Ease::OutBack);
    UIBase::OnEnter();
}

void DialogBase::OnExit() {
    for (auto& [button, id] : listeners_) {
        if (button) {
            button->onClick.RemoveListener(id);
        }
    }
    listeners_.clear();
    UIBase::OnExit();
}

void DialogBase::Attach(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (button) {
        listeners_.emplace_back(button, button->onClick.AddListener(std::move(handler)));
    }
}

void DialogBase::CloseDialog(std::function<void()> afterClose) {
    if (!_handleAble) {
        return;
    }
    _handleAble = false;
    PlayClick();
    engine::Ref<DialogBase> self(this);
    auto close = [self, afterClose] {
        if (DialogBase* dialog = self.get(); dialog != nullptr && UIManager::instance != nullptr) {
            UIManager::instance->CloseUI(dialog);
        }
        if (afterClose) {
            afterClose();
        }
    };
    auto shrink = screens::ScaleTo(Bg.get(), 0, 0.3f, Ease::InBack);
    if (shrink.IsActive()) {
        shrink.OnComplete(close);
    } else {
        close();
    }
}
