/*
 * Runs the main menu from its entrance to the handover to the HUD. Entering closes the HUD, widens
 * the camera's view, starts the play label blinking and slides the skin button in. Pressing play
 * reverses those moves, closes the menu, opens the HUD and then tells it which level number to
 * show. The skin and settings screens are opened without the menu leaving.
 */
#include "screens/UIMainMenu.h"

#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/GameConstants.h"
#include "level/LevelManager.h"
#include "level/LevelNumber.h"
#include "screens/ScreenTweens.h"
#include "screens/UIManager.h"
#include "services/SkinManager.h"

using engine::Ease;
using namespace screens;
using namespace zentik::framework;

namespace {
// Added on enter and taken off again by Exit, so both must use the same amount: a view of 60 goes
// to 70 and back to 60.
constexpr float kMenuFovWidening = 10;
}

void UIMainMenu::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("btnPlay", btnPlay)("btnSkin", btnSkin)("imgNewSkin", imgNewSkin)("objLogo", objLogo);
}

engine::Text* UIMainMenu::PlayLabel() const {
    return btnPlay ? btnPlay->sceneObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void UIMainMenu::OnEnter() {
    if (UIManager::instance != nullptr) {
        UIManager::instance->CloseUI(EUITYPE::UIGame);
    }
    if (imgNewSkin) {
        imgNewSkin->sceneObject().SetActive(SkinManager::Instance().CheckCanUnlockNewSkin());
    }
    facade().SendNotification(Notifications::InitGame);
    sceneObject().SetActive(true);
    StartRoutine(Enter(), "Enter");
    AttachClick(btnPlay, [this] { Play(); });
    AttachClick(btnSkin, [this] { Skin(); });
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->fieldOfView += kMenuFovWidening;
    }
    UIBase::OnEnter();
}

engine::Routine UIMainMenu::Enter() {
    facade().SendNotification(Notifications::IsInMainMenu, true);
    if (engine::Text* label = PlayLabel()) {
        // The blink loops without end, so its handle is kept for Exit to kill. Left running, it
        // would fight the fade to 0 over the label's alpha.
        blink_ = engine::Tween::ToAlpha(
                     *label, [label] { return label->color; }, [label](engine::Color c) { label->color = c; },
                     0.3f, 1.5f)
                     .SetEase(Ease::InOutQuad)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    }
    co_await engine::WaitSeconds{0.1f};
    MoveBy(ObjectOf(btnSkin), {0, 230, 0}, animTime, Ease::OutBack);
}

void UIMainMenu::Play() {
    // Only the first press gets through, so Exit cannot run twice and narrow the camera or move
    // the logo a second time.
    if (!AcceptTransition()) {
        return;
    }
    PlayClick();
    StartRoutine(Exit(), "Exit");
}

void UIMainMenu::Skin() {
    PlayClick();
    if (UIManager::instance != nullptr) {
        UIManager::instance->OpenUI(EUITYPE::UISkin, nullptr);
    }
}

void UIMainMenu::OpenSetting() {
    if (!_handleAble) {
        return;
    }
    PlayClick();
    if (UIManager::instance != nullptr) {
        UIManager::instance->OpenUI(EUITYPE::UISetting, nullptr);
    }
}

engine::Routine UIMainMenu::Exit() {
    if (engine::Camera* camera = engine::Camera::main()) {
        // The tween's callbacks may run after the camera is gone, so they go through a Ref and
        // test it.
        engine::Ref<engine::Camera> cam(camera);
        engine::Tween::To(
            *camera, [cam] { return cam ? cam->fieldOfView : 0.0f; },
            [cam](float v) {
                if (cam) {
                    cam->fieldOfView = v;
                }
            },
            camera->fieldOfView - kMenuFovWidening, animTime)
            .SetEase(Ease::OutQuad);
    }
    blink_.Kill();
    MoveBy(objLogo.get(), {0, 250, 0}, animTime, Ease::InBack);
    // Takes back the 230 units that Enter moved the button up.
    MoveBy(ObjectOf(btnSkin), {0, -230, 0}, animTime, Ease::InBack);
    co_await engine::WaitSeconds{0.1f};
    if (engine::Text* label = PlayLabel()) {
        engine::Tween::ToAlpha(
            *label, [label] { return label->color; }, [label](engine::Color c) { label->color = c; }, 0,
            animTime)
            .SetEase(Ease::Linear);
    }
    co_await engine::WaitSeconds{animTime};
    if (UIManager::instance != nullptr) {
        UIManager::instance->CloseUI(this);
    }
    facade().SendNotification(Notifications::IsInMainMenu, false);
    if (UIManager::instance != nullptr) {
        // The HUD is opened before SetLevel is sent below, so that it is there to receive the
        // number.
        UIManager::instance->OpenUI(EUITYPE::UIGame, nullptr);
    }
    auto& store = engine::SettingsStore::Current();
    // The count adds to the number shown only once play has wrapped; before that, no file is read for it.
    int times = store.GetInt(SettingsKeys::Times, SettingsDefaults::Times);
    // With times at 0 the level count is passed as 0, and the level data is not asked for.
    int levels = times > 0 ? static_cast<int>(LevelManager::Instance().GetAllData().size()) : 0;
    int displayed =
        LevelNumber::Displayed(store.GetString(SettingsKeys::Level, SettingsDefaults::Level), levels, times);
    facade().SendNotification(Notifications::SetLevel, std::to_string(displayed));
}

void UIMainMenu::OnExit() {
    DetachClicks();
    UIBase::OnExit();
}
