#include "services/ScenePopupDialog.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace zentik {

namespace {
void SetLabel(const engine::Ref<engine::SceneObject>& label, const std::string& text) {
    if (engine::SceneObject* obj = label.get()) {
        if (auto* component = obj->GetComponent<engine::Text>()) {
            component->text = text;
        }
    }
}
}  // namespace

void ScenePopupDialog::Init(const std::string& title, const std::string& message, const std::string& yes,
                            const std::string& no, std::function<void(const std::string&)> yesCallback,
                            std::function<void(const std::string&)> noCallback) {
    this->title = title;
    this->message = message;
    this->yes = yes;
    this->no = no;
    this->yesCallback = std::move(yesCallback);
    this->noCallback = std::move(noCallback);
    SetLabel(titleText, title);
    SetLabel(messageText, message);
    SetLabel(yesButtonText, yes);
    SetLabel(noButtonText, no);
}

void ScenePopupDialog::OnYesButtonClick() {
    Report(yesCallback, "0");
}

void ScenePopupDialog::OnNoButtonClick() {
    Report(noCallback, "1");
}

void ScenePopupDialog::Report(const std::function<void(const std::string&)>& callback,
                              const char* buttonIndex) {
    if (closed_) {
        return;
    }
    closed_ = true;
    if (callback) {
        callback(buttonIndex);
    }
    engine::Destroy(&sceneObject());
}

}  // namespace zentik
