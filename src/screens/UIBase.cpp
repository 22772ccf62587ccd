/*
 * Implements the shared life of a screen: entering enables presses, pausing blocks them, and
 * resuming restores them unless the screen is leaving. Two flags carry this: one says whether
 * presses count now, the other that the way out has begun.
 */
#include "screens/UIBase.h"

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/tween/Tween.h"
#include "screens/UIManager.h"
#include "services/audio/AudioManager.h"

namespace {
constexpr const char* kButtonClip = "Audios/button";
}

void UIBase::Reflect(engine::Fields& f) {
    // The strings are the field keys, separate from the member names.
    f("UIType", UIType)("UILevelType", UILevelType)("UIOutType", UIOutType)("SiblingIndex", SiblingIndex);
}

void UIBase::OnEnter() {
    btnClip = engine::Resources::Load<engine::AudioClip>(kButtonClip);
    sceneObject().SetActive(true);
    _handleAble = true;
}

void UIBase::OnResume() {
    AllowPresses();
}

bool UIBase::AcceptTransition() {
    if (!_handleAble) {
        return false;
    }
    _handleAble = false;
    // Unlike the press flag, this one survives OnResume and is cleared only by OnExit.
    leaving_ = true;
    return true;
}
void UIBase::OnPause() {
    _handleAble = false;
}
void UIBase::OnExit() {
    _handleAble = false;
    // Closed, it is no longer leaving: a parked screen shown again takes presses as it gains the focus.
    leaving_ = false;
}

void UIBase::PlayClick() {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySFX(btnClip, 1, nullptr);
    }
}

void UIBase::AttachClick(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (button) {
        // Keeps the listener id with its button, as removal needs both.
        clickListeners_.emplace_back(button, button->onClick.AddListener(std::move(handler)));
    }
}

void UIBase::DetachClicks() {
    for (auto& [button, id] : clickListeners_) {
        // The button may have been destroyed before the screen exits.
        if (button) {
            button->onClick.RemoveListener(id);
        }
    }
    clickListeners_.clear();
}

engine::Routine UIBase::ShrinkAndClose(engine::Ref<engine::SceneObject> panel, float duration,
                                       std::function<void()> action) {
    if (engine::SceneObject* obj = panel.get()) {
        engine::Tween::Scale(obj->transform(), 0, duration).SetEase(engine::Ease::InBack);
    }
    // Waits as long as the tween runs, even without a panel, so the action's timing stays the
    // same.
    co_await engine::WaitSeconds{duration};
    if (action) {
        // Runs before the close, while this screen is still open.
        action();
    }
    if (UIManager::instance != nullptr) {
        UIManager::instance->CloseUI(this);
    }
}
