#pragma once

#include <string>

#include "engine/data/Fields.h"
#include "services/NativeCallback.h"
#include "services/SceneAlertBase.h"

namespace zentik {

/// Holds the caller's callback while a ScenePopupMessage is up and translates its button index
/// (any index -> OK); destroys itself once it has reported.
class NativeSceneMessage : public SceneAlertBase {
  public:
    std::string title;
    std::string message;
    std::string ok;
    NativeCallback callback;

    /// A new object "NativeSceneMessage" holding these values, shown at once.
    static NativeSceneMessage* Create(const std::string& title, const std::string& message,
                                      const std::string& ok, NativeCallback callback);
    /// Puts the pop-up on the canvas; without a canvas nothing is shown and nothing reported.
    void Show();
    void OnNativeCallback(const std::string& buttonIndex);

    void Reflect(engine::Fields& f) override { f("title", title)("message", message)("ok", ok); }
};

}  // namespace zentik
