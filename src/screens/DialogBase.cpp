#include "screens/DialogBase.h"

#include "screens/ScreenTweens.h"
#include "screens/UIManager.h"

using engine::Ease;

void DialogBase::OnEnter() {
    screens::ScaleTo(Bg.get(), 1, 0.3f, Ease::OutBack);
    UIBase::OnEnter();
}

void DialogBase::OnExit() {
    DetachClicks();
    UIBase::OnExit();
}

void DialogBase::CloseDialog(std::function<void()> afterClose) {
    // Taken once: a focus regained while the panel shrinks must not let a second close (and a second
    // run of the rating prompt's action) through.
    if (!AcceptTransition()) {
        return;
    }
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
