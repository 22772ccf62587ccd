#pragma once

#include <string>

#include "engine/data/Fields.h"
#include "services/NativeCallback.h"
#include "services/SceneAlertBase.h"

namespace zentik {

/// Holds the caller's callback while a ScenePopupDialog is up and translates its button index
/// (yes "0" -> YES; no "1" -> NO); destroys itself once it has reported.
class NativeSceneDialog : public SceneAlertBase {
  public:
    std::string title;
    std::string message;
    std::string yes;
    std::string no;
    NativeCallback callback;

    /// A new object "NativeSceneDialog" holding these values, shown at once.
    static NativeSceneDialog* Create(const std::string& title, const std::string& message,
                                     const std::string& yes, const std::string& no, NativeCallback callback);
    /// Puts the pop-up on the canvas; without a canvas nothing is shown and nothing reported.
    void Show();
    void OnNativeCallback(const std::string& buttonIndex);

    void Reflect(engine::Fields& f) override { f("title", title)("message", message)("yes", yes)("no", no); }
};

}  // namespace zentik
