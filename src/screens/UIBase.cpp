#include "screens/UIBase.h"

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "gameplay/AudioManager.h"

namespace {
constexpr const char* kButtonClip = "Audios/button";
}

void UIBase::Reflect(engine::Fields& f) {
    f("UIType", UIType)("UILevelType", UILevelType)("UIOutType", UIOutType)("SiblingIndex", SiblingIndex);
}

void UIBase::OnEnter() {
    btnClip = engine::Resources::Load<engine::AudioClip>(kButtonClip);
    sceneObject().SetActive(true);
    _handleAble = true;
}

void UIBase::OnResume() {
    _handleAble = true;
}
void UIBase::OnPause() {
    _handleAble = false;
}
void UIBase::OnExit() {
    _handleAble = false;
}

void UIBase::PlayClick() {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySFX(btnClip, 1, nullptr);
    }
}
