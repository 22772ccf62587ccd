#include "services/ScenePopupMessage.h"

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

void ScenePopupMessage::Init(const std::string& title, const std::string& message, const std::string& ok,
                             std::function<void(const std::string&)> callback) {
    this->title = title;
    this->message = message;
    this->ok = ok;
    this->callback = std::move(callback);
    SetLabel(titleText, title);
    SetLabel(messageText, message);
    SetLabel(okButtonText, ok);
}

void ScenePopupMessage::OnOKButtonClick() {
    Report(callback, "0");
}

void ScenePopupMessage::Report(const std::function<void(const std::string&)>& callback,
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
