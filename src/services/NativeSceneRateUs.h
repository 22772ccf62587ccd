#pragma once

#include <string>

#include "engine/data/Fields.h"
#include "services/NativeCallback.h"
#include "services/SceneAlertBase.h"

namespace zentik {

/// Holds the caller's callback while a ScenePopupRateUS is up and translates its button index
/// (rate "0" -> RATE; remind "1" -> REMIND; declined "2" -> DECLINED); destroys itself once it has reported.
class NativeSceneRateUs : public SceneAlertBase {
  public:
    std::string title;
    std::string message;
    std::string rate;
    std::string remind;
    std::string declined;
    NativeCallback callback;

    /// A new object "NativeSceneRateUs" holding these values, shown at once.
    static NativeSceneRateUs* Create(const std::string& title, const std::string& message,
                                     const std::string& rate, const std::string& remind,
                                     const std::string& declined, NativeCallback callback);
    /// Puts the pop-up on the canvas; without a canvas nothing is shown and nothing reported.
    void Show();
    void OnNativeCallback(const std::string& buttonIndex);

    void Reflect(engine::Fields& f) override {
        f("title", title)("message", message)("rate", rate)("remind", remind)("declined", declined);
    }
};

}  // namespace zentik
