/*
 * Plays the win screen's timed entrance, then waits for the next button to shrink the screen and
 * send the Next notification. OnEnter starts Enter as a routine, and an accepted press starts
 * Exit. Init fills the level label separately, without touching the animation.
 */
#include "screens/UIWin.h"

#include "engine/data/Fields.h"
#include "framework/GameConstants.h"
#include "screens/ScreenTweens.h"
#include "screens/UIManager.h"
#include "services/audio/AudioManager.h"

using engine::Ease;
using namespace screens;

void UIWin::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("Bg", Bg)("transTitle", transTitle)("eftFirework", eftFirework)("txtTitle", txtTitle)(
        "txtLevel", txtLevel)("btnNext", btnNext)("winClip", winClip);
}

void UIWin::Init(const std::string& levelId) {
    if (txtLevel) {
        txtLevel->text = "Level  " + levelId;
    }
}

void UIWin::OnEnter() {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySFX(winClip, 1, nullptr);
    }
    // The base hook activates the screen, which must be live before its routine starts.
    sceneObject().SetActive(true);
    StartRoutine(Enter(), "Enter");
    AttachClick(btnNext, [this] { OnBtnNextClick(); });
    UIBase::OnEnter();
}

// The tweens are started without being awaited, and the waits alone set the pace. With animTime at
// 0.3, the title text starts at 0.3 s, the level label at 0.4 s while the title still grows, the
// fireworks at 0.7 s and the button at 1.7 s.
engine::Routine UIWin::Enter() {
    MoveLocalXTo(transTitle.get(), 0, animTime, Ease::Linear);
    co_await engine::WaitSeconds{animTime};
    ScaleTo(ObjectOf(txtTitle), 1, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{0.1f};
    ScaleTo(ObjectOf(txtLevel), 1, animTime, Ease::OutBack);
    co_await engine::WaitSeconds{animTime};
    if (eftFirework) {
        eftFirework->Play();
    }
    co_await engine::WaitSeconds{1};
    ScaleTo(ObjectOf(btnNext), 1, animTime, Ease::OutBack);
}

void UIWin::OnBtnNextClick() {
    // A refused press ends here, with no click sound and no second Exit routine.
    if (!AcceptTransition()) {
        return;
    }
    PlayClick();
    StartRoutine(Exit(), "Exit");
}

engine::Routine UIWin::Exit() {
    co_await ShrinkAndClose(Bg, animTime,
                            [this] { facade().SendNotification(zentik::framework::Notifications::Next); });
}

void UIWin::OnExit() {
    DetachClicks();
    UIBase::OnExit();
}
