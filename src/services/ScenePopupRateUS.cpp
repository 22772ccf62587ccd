#include "services/ScenePopupRateUS.h"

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

void ScenePopupRateUS::Init(const std::string& title, const std::string& message, const std::string& rate,
                            const std::string& remind, const std::string& declined,
                            std::function<void(const std::string&)> rateCallback,
                            std::function<void(const std::string&)> remindCallback,
                            std::function<void(const std::string&)> declinedCallback) {
    this->title = title;
    this->message = message;
    this->rate = rate;
    this->remind = remind;
    this->declined = declined;
    this->rateCallback = std::move(rateCallback);
    this->remindCallback = std::move(remindCallback);
    this->declinedCallback = std::move(declinedCallback);
    SetLabel(titleText, title);
    SetLabel(messageText, message);
    SetLabel(rateButtonText, rate);
    SetLabel(remindButtonText, remind);
    SetLabel(declinedButtonText, declined);
}

void ScenePopupRateUS::OnRateButtonClick() {
    Report(rateCallback, "0");
}

void ScenePopupRateUS::OnRemindButtonClick() {
    Report(remindCallback, "1");
}

void ScenePopupRateUS::OnDeclinedButtonClick() {
    Report(declinedCallback, "2");
}

void ScenePopupRateUS::Report(const std::function<void(const std::string&)>& callback,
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
