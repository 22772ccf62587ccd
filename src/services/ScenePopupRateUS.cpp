/*
 * Fills a three-button rating pop-up and reports which button was pressed. Init stores the texts
 * and callbacks and writes the labels; a click then goes through Report, which calls that button's
 * callback and destroys the pop-up. The differing index texts let one function serve as all three
 * callbacks, as NativeSceneRateUs does.
 */
#include "services/ScenePopupRateUS.h"

#include "engine/ui/Text.h"

namespace zentik {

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

// The index texts must agree with the switch in NativeSceneRateUs::OnNativeCallback, where "0"
// becomes RATE.
void ScenePopupRateUS::OnRateButtonClick() {
    Report(rateCallback, "0");
}

void ScenePopupRateUS::OnRemindButtonClick() {
    Report(remindCallback, "1");
}

void ScenePopupRateUS::OnDeclinedButtonClick() {
    Report(declinedCallback, "2");
}

}  // namespace zentik
