#include "app/UnsavedProgressNotice.h"

#include "engine/core/Scene.h"
#include "engine/data/SettingsStore.h"
#include "services/ZentikUtil.h"

namespace app {

void UnsavedProgressNotice::AddIfNeeded() {
    if (engine::SettingsStore::Current().KeepsProgress()) {
        return;
    }
    engine::CreateObject("UnsavedProgressNotice")->AddComponent<UnsavedProgressNotice>();
}

void UnsavedProgressNotice::Update() {
    // Shown at the first update, after every screen's start has put itself on the canvas.
    zentik::ZentikUtil::Instance().ShowMessage("Progress not saved",
                                               "Your progress cannot be saved on this device, so it will be "
                                               "lost when the game closes. You can keep playing.",
                                               "OK", nullptr);
    engine::Destroy(&sceneObject());
}

}  // namespace app
