#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "services/ScenePopupBase.h"

namespace zentik {

/// The visible message pop-up, made from the template "ScenePopupMessage". Its labels are objects of the
/// template with a Text; its buttons are bound in the template to the click operations, each of which
/// reports the button's index (ok "0") and closes the pop-up.
class ScenePopupMessage : public ScenePopupBase {
  public:
    engine::Ref<engine::SceneObject> titleText;
    engine::Ref<engine::SceneObject> messageText;
    engine::Ref<engine::SceneObject> okButtonText;
    std::string title;
    std::string message;
    std::string ok;
    std::function<void(const std::string&)> callback;

    /// Stores the texts and callbacks and writes the texts into the labels.
    using ScenePopupBase::Init;
    void Init(const std::string& title, const std::string& message, const std::string& ok,
              std::function<void(const std::string&)> callback);
    void OnOKButtonClick();

    void Reflect(engine::Fields& f) override {
        f("titleText", titleText)("messageText", messageText)("okButtonText", okButtonText)("title", title)(
            "message", message)("ok", ok);
    }
};

}  // namespace zentik
