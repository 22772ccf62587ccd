#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "services/ScenePopupBase.h"

namespace zentik {

/// The visible rating prompt pop-up, made from the template "ScenePopupRateUS". Its labels are objects of the
/// template with a Text; its buttons are bound in the template to the click operations, each of which
/// reports the button's index (rate "0", remind "1", declined "2") and closes the pop-up.
class ScenePopupRateUS : public ScenePopupBase {
  public:
    engine::Ref<engine::SceneObject> titleText;
    engine::Ref<engine::SceneObject> messageText;
    engine::Ref<engine::SceneObject> rateButtonText;
    engine::Ref<engine::SceneObject> remindButtonText;
    engine::Ref<engine::SceneObject> declinedButtonText;
    std::string title;
    std::string message;
    std::string rate;
    std::string remind;
    std::string declined;
    std::function<void(const std::string&)> rateCallback;
    std::function<void(const std::string&)> remindCallback;
    std::function<void(const std::string&)> declinedCallback;

    /// Stores the texts and callbacks and writes the texts into the labels.
    using ScenePopupBase::Init;
    void Init(const std::string& title, const std::string& message, const std::string& rate,
              const std::string& remind, const std::string& declined,
              std::function<void(const std::string&)> rateCallback,
              std::function<void(const std::string&)> remindCallback,
              std::function<void(const std::string&)> declinedCallback);
    void OnRateButtonClick();
    void OnRemindButtonClick();
    void OnDeclinedButtonClick();

    void Reflect(engine::Fields& f) override {
        f("titleText", titleText)("messageText", messageText)("rateButtonText", rateButtonText)(
            "remindButtonText", remindButtonText)("declinedButtonText", declinedButtonText)("title", title)(
            "message", message)("rate", rate)("remind", remind)("declined", declined);
    }
};

}  // namespace zentik
