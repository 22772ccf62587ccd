/*
 * Fills a two-button dialog and reports "0" for yes or "1" for no through that button's own
 * callback; Init must run before a press, since a press with no callback stored closes the pop-up
 * without telling anyone.
 */
#include "services/ScenePopupDialog.h"

#include "engine/ui/Text.h"

namespace zentik {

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

}  // namespace zentik
