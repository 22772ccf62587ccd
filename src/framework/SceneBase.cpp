/*
 * Turns engine callbacks into calls on the SDKManager singleton, which the first Instance() call
 * creates and registers.
 */
#include "framework/SceneBase.h"

#include "engine/core/Scene.h"
#include "framework/SDKManager.h"

namespace zentik::framework {

void SceneBase::Awake() {
    ComponentEx::Awake();
    sceneObject().scene().KeepOnSceneLoad(sceneObject());
    sdk::SDKManager::Instance().OnInit();
}

// One callback serves both directions: true pauses the adapters, false resumes them.
void SceneBase::OnApplicationPause(bool paused) {
    sdk::SDKManager& manager = sdk::SDKManager::Instance();
    if (paused) {
        manager.OnPause();
    } else {
        manager.OnResume();
    }
}

void SceneBase::OnApplicationQuit() {
    sdk::SDKManager::Instance().OnDestroy();
}

void SceneBase::Update() {
    sdk::SDKManager::Instance().OnUpdate();
}

}  // namespace zentik::framework
