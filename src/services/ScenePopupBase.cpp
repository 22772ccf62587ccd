/*
 * Keeps live pop-ups listed in their scene, fills labels and turns a button press into one report
 * followed by the pop-up's destruction.
 */
#include "services/ScenePopupBase.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace zentik {

void ScenePopupBase::OnEnable() {
    sceneObject().scene().Registry<ScenePopupBase>().Add(*this);
}

void ScenePopupBase::OnDisable() {
    sceneObject().scene().Registry<ScenePopupBase>().Remove(*this);
}

// A label that is gone or has no Text is skipped without an error.
void ScenePopupBase::SetLabel(const engine::Ref<engine::SceneObject>& label, const std::string& text) {
    if (engine::SceneObject* obj = label.get()) {
        if (auto* component = obj->GetComponent<engine::Text>()) {
            component->text = text;
        }
    }
}

void ScenePopupBase::Report(const ButtonCallback& callback, const char* buttonIndex) {
    if (closed_) {
        return;
    }
    // Set before the callback so that a press made during it returns early; the destroy comes last
    // because callback refers to a member of this pop-up.
    closed_ = true;
    if (callback) {
        callback(buttonIndex);
    }
    engine::Destroy(&sceneObject());
}

}  // namespace zentik
