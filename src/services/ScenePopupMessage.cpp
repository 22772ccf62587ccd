/*
 * Fills a one-button message pop-up and reports "0" when it is pressed, after which the base class
 * destroys the pop-up.
 */
#include "services/ScenePopupMessage.h"

#include "engine/ui/Text.h"

namespace zentik {

void ScenePopupMessage::Init(const std::string& title, const std::string& message, const std::string& ok,
                             std::function<void(const std::string&)> callback) {
    this->title = title;
    this->message = message;
    this->ok = ok;
    // An empty callback is allowed: Report checks it, and the button then just closes the pop-up.
    this->callback = std::move(callback);
    SetLabel(titleText, title);
    SetLabel(messageText, message);
    SetLabel(okButtonText, ok);
}

void ScenePopupMessage::OnOKButtonClick() {
    Report(callback, "0");
}

}  // namespace zentik
