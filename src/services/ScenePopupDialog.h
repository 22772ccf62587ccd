#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "services/ScenePopupBase.h"

namespace zentik {

/// The visible dialog pop-up, made from the template "ScenePopupDialog". Its labels are objects of the
/// template with a Text; its buttons are bound in the template to the click operations, each of which
/// reports the button's index (yes "0", no "1") and closes the pop-up.
class ScenePopupDialog : public ScenePopupBase {
  public:
    engine::Ref<engine::SceneObject> titleText;
    engine::Ref<engine::SceneObject> messageText;
    engine::Ref<engine::SceneObject> yesButtonText;
    engine::Ref<engine::SceneObject> noButtonText;
    std::string title;
    std::string message;
    std::string yes;
    std::string no;
    std::function<void(const std::string&)> yesCallback;
    std::function<void(const std::string&)> noCallback;

    /// Stores the texts and callbacks and writes the texts into the labels.
    using ScenePopupBase::Init;
    void Init(const std::string& title, const std::string& message, const std::string& yes,
              const std::string& no, std::function<void(const std::string&)> yesCallback,
              std::function<void(const std::string&)> noCallback);
    void OnYesButtonClick();
    void OnNoButtonClick();

    void Reflect(engine::Fields& f) override {
        f("titleText", titleText)("messageText", messageText)("yesButtonText", yesButtonText)(
            "noButtonText", noButtonText)("title", title)("message", message)("yes", yes)("no", no);
    }
};

}  // namespace zentik
