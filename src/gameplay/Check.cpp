/*
 * Animates one grid on command: DoAnim saves the pose, starts an endless turn and starts Move,
 * which walks the path and then starts itself again. StopAnim ends both and puts the saved pose
 * back, while RestoreAnim ends both and leaves the grid where it stands.
 */
#include "gameplay/Check.h"

#include "engine/tween/Tween.h"
#include "framework/GameConstants.h"
#include "framework/INotification.h"

using namespace zentik::framework;

namespace {
constexpr const char* kMoveRoutine = "Move";
}

std::vector<std::string> Check::ListNotificationInterests() {
    return {Notifications::DoAnim, Notifications::StopAnim, Notifications::RestoreAnim};
}

void Check::HandleNotification(INotification& notification) {
    const std::string& name = notification.name();
    if (name == Notifications::DoAnim) {
        DoAnim();
    } else if (name == Notifications::StopAnim) {
        StopAnim();
    } else if (name == Notifications::RestoreAnim) {
        RestoreAnim();
    }
}

void Check::DoAnim() {
    if (!data || data->animType == AnimType::Idle) {
        return;
    }
    // The saved pose is what StopAnim returns to, so a running grid has to be stopped before it is
    // started again, or a pose from mid-walk is saved.
    rotate = transform().localEulerAngles();
    pos = transform().localPosition();
    startIndex = 0;
    isAlone = data->isAlone;
    // A turn of no duration cannot advance; such a grid keeps its angle instead of stalling the frame.
    if (data->rotateDuration > 0) {
        engine::Tween::RotateBy(transform(), {0, 0, data->angle}, data->rotateDuration)
            .SetEase(data->rotateEase)
            .SetLoops(-1, data->rotateLoopType)
            .SetDelay(data->rotateDelay);
    }
    StartRoutine(Move(true), kMoveRoutine);
}

size_t Check::StepCount() const {
    // Three steps with two durations give 0, so Move can index both lists by the same i.
    if (!data || data->moveDuration.size() < data->movePath.size()) {
        return 0;
    }
    return data->movePath.size();
}

engine::Routine Check::Move(bool needDelay) {
    hasAnim = true;
    const size_t n = StepCount();
    if (n == 0) {
        co_return;
    }
    const auto& path = data->movePath;
    const auto& durations = data->moveDuration;
    // The first step is an entry made once: a path of three steps runs 0, 1, 2, then 1, 2 over and
    // over.
    if (isAlone) {
        startIndex = 1;
        engine::Tween::MoveLocal(transform(), transform().localPosition() + path[0], durations[0])
            .SetEase(data->moveEase)
            .SetDelay(data->moveDelay);
        co_await engine::WaitSeconds{durations[0] + data->moveDelay};
        isAlone = false;
    }
    // A grid whose entry move was its only step has nothing left to repeat: it rests there.
    if (static_cast<size_t>(startIndex) >= n) {
        co_return;
    }
    for (size_t i = static_cast<size_t>(startIndex); i < n; ++i) {
        auto tween =
            engine::Tween::MoveLocal(transform(), transform().localPosition() + path[i], durations[i]);
        tween.SetEase(data->moveEase);
        // The delay belongs to the first step of the first pass; the wait includes it so that the
        // next step starts from where this one ended.
        if (needDelay && i == 0) {
            tween.SetDelay(data->moveDelay);
            co_await engine::WaitSeconds{durations[0] + data->moveDelay};
        } else {
            co_await engine::WaitSeconds{durations[i]};
        }
    }
    // The next pass runs under the same routine name, so StopRoutine still finds it.
    StartRoutine(Move(false), kMoveRoutine);
}

// Both have to end: the routine would start new tweens, and a live tween would move the grid off
// the pose StopAnim sets.
void Check::StopEverything() {
    StopRoutine(kMoveRoutine);
    engine::Tween::Kill(transform());
}

void Check::StopAnim() {
    // Without a started Move there may be no saved pose, and restoring would put the grid at the
    // fields' initial values.
    if (!hasAnim) {
        return;
    }
    StopEverything();
    transform().SetLocalEulerAngles(rotate);
    transform().SetLocalPosition(pos);
}

void Check::RestoreAnim() {
    if (!hasAnim) {
        return;
    }
    StopEverything();
}
