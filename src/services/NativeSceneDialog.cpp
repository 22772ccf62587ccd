/*
 * Shows a two-button pop-up and reports the pressed button as a NativeMessageType. Create fills a
 * holder component on a scene object of its own, Show gives the pop-up a closure leading back to
 * OnNativeCallback, and that reports and then destroys the holder's object.
 */
#include "services/NativeSceneDialog.h"

#include <optional>

#include "engine/core/Scene.h"
#include "services/PopupButtonIndex.h"
#include "services/ScenePopupDialog.h"

namespace zentik {

NativeSceneDialog* NativeSceneDialog::Create(const std::string& title, const std::string& message,
                                             const std::string& yes, const std::string& no,
                                             NativeCallback callback) {
    engine::SceneObject* obj = engine::CreateObject("NativeSceneDialog");
    auto* holder = obj->AddComponent<NativeSceneDialog>();
    holder->title = title;
    holder->message = message;
    holder->yes = yes;
    holder->no = no;
    holder->callback = std::move(callback);
    // Must follow the assignments, since Show passes these fields to the pop-up.
    holder->Show();
    return holder;
}

void NativeSceneDialog::Show() {
    auto* popup = InstantiatePopup<ScenePopupDialog>("ScenePopupDialog");
    if (popup == nullptr) {
        return;
    }
    // The closure holds a Ref, not a bare this, so a press arriving after the holder is gone finds
    // null and is dropped.
    engine::Ref<NativeSceneDialog> self(this);
    auto report = [self](const std::string& buttonIndex) {
        if (NativeSceneDialog* holder = self.get()) {
            holder->OnNativeCallback(buttonIndex);
        }
    };
    popup->Init(title, message, yes, no, report, report);
}

void NativeSceneDialog::OnNativeCallback(const std::string& buttonIndex) {
    std::optional<NativeMessageType> result;
    // Text that does not parse becomes -1 and takes the default branch: no callback, yet the
    // holder is still destroyed.
    switch (ParsePopupButtonIndex(buttonIndex).value_or(-1)) {
        case 0:
            result = NativeMessageType::YES;
            break;
        case 1:
            result = NativeMessageType::NO;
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
