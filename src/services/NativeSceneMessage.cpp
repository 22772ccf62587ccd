/*
 * Shows a one-button pop-up and reports OK when it is pressed. Create fills a holder component and
 * calls Show, which hands the pop-up a closure leading back to OnNativeCallback.
 */
#include "services/NativeSceneMessage.h"

#include <optional>

#include "engine/core/Scene.h"
#include "services/PopupButtonIndex.h"
#include "services/ScenePopupMessage.h"

namespace zentik {

NativeSceneMessage* NativeSceneMessage::Create(const std::string& title, const std::string& message,
                                               const std::string& ok, NativeCallback callback) {
    engine::SceneObject* obj = engine::CreateObject("NativeSceneMessage");
    auto* holder = obj->AddComponent<NativeSceneMessage>();
    holder->title = title;
    holder->message = message;
    holder->ok = ok;
    holder->callback = std::move(callback);
    // Comes after the assignments because Show reads the texts from the fields.
    holder->Show();
    return holder;
}

void NativeSceneMessage::Show() {
    auto* popup = InstantiatePopup<ScenePopupMessage>("ScenePopupMessage");
    if (popup == nullptr) {
        return;
    }
    // Captured in place of this, so that a press outliving the holder is ignored.
    engine::Ref<NativeSceneMessage> self(this);
    auto report = [self](const std::string& buttonIndex) {
        if (NativeSceneMessage* holder = self.get()) {
            holder->OnNativeCallback(buttonIndex);
        }
    };
    popup->Init(title, message, ok, report);
}

void NativeSceneMessage::OnNativeCallback(const std::string& buttonIndex) {
    (void)buttonIndex;  // one button: whatever it sends is OK
    // Always set, so only an empty callback skips the report.
    std::optional<NativeMessageType> result = NativeMessageType::OK;
    if (result && callback) {
        callback(*result);
    }
    // Comes last because the callback is a member of the component on this object.
    engine::Destroy(&sceneObject());
}

}  // namespace zentik
