/*
 * Shows a rating prompt and turns the pressed button into one NativeMessageType for the caller.
 * Create fills a holder component and calls Show, which gives the pop-up a function leading back
 * to OnNativeCallback. A press sends an index text through it; the holder passes the matching
 * result to the caller's callback and then destroys its own object.
 */
#include "services/NativeSceneRateUs.h"

#include <optional>

#include "engine/core/Scene.h"
#include "services/PopupButtonIndex.h"
#include "services/ScenePopupRateUS.h"

namespace zentik {

NativeSceneRateUs* NativeSceneRateUs::Create(const std::string& title, const std::string& message,
                                             const std::string& rate, const std::string& remind,
                                             const std::string& declined, NativeCallback callback) {
    engine::SceneObject* obj = engine::CreateObject("NativeSceneRateUs");
    auto* holder = obj->AddComponent<NativeSceneRateUs>();
    holder->title = title;
    holder->message = message;
    holder->rate = rate;
    holder->remind = remind;
    holder->declined = declined;
    holder->callback = std::move(callback);
    holder->Show();
    return holder;
}

void NativeSceneRateUs::Show() {
    auto* popup = InstantiatePopup<ScenePopupRateUS>("ScenePopupRateUS");
    if (popup == nullptr) {
        return;
    }
    // The pop-up keeps this function after Show returns, so it looks the holder up through a Ref
    // at each press; once the holder is gone, a press does nothing here.
    engine::Ref<NativeSceneRateUs> self(this);
    auto report = [self](const std::string& buttonIndex) {
        if (NativeSceneRateUs* holder = self.get()) {
            holder->OnNativeCallback(buttonIndex);
        }
    };
    popup->Init(title, message, rate, remind, declined, report, report, report);
}

void NativeSceneRateUs::OnNativeCallback(const std::string& buttonIndex) {
    std::optional<NativeMessageType> result;
    // Text that is no index becomes -1 and lands in default: "1" gives REMIND, while "7" or "x"
    // leaves result empty and the callback is not called.
    switch (ParsePopupButtonIndex(buttonIndex).value_or(-1)) {
        case 0:
            result = NativeMessageType::RATE;
            break;
        case 1:
            result = NativeMessageType::REMIND;
            break;
        case 2:
            result = NativeMessageType::DECLINED;
            break;
        default:
            break;  // no such button: nothing to report
    }
    if (result && callback) {
        callback(*result);
    }
    engine::Destroy(&sceneObject());
}

}  // namespace zentik
