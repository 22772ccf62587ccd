/*
 * Shows the missing amount in place of another line, shakes the button, then swaps the lines back
 * after a delay. Each reference may be empty, and the part it stands for is then skipped.
 */
#include "screens/CoinShortfall.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

std::string CoinShortfall::Message(int missing) {
    return "Need " + std::to_string(missing) + " more";
}

engine::Routine CoinShortfall::Show(engine::Ref<engine::Button> button, engine::Ref<engine::Text> line,
                                    engine::Ref<engine::SceneObject> covered, int missing) {
    // A press while the line is up only updates it: a second shake would start from a tilted button.
    bool shown = line && line->sceneObject().activeSelf();
    if (line) {
        line->text = Message(missing);
        line->sceneObject().SetActive(true);
    }
    if (covered) {
        covered->SetActive(false);
    }
    if (button && !shown) {
        engine::Tween::ShakeRotation(button->transform(), 0.4f, engine::Vec3{0, 0, 12}, 12)
            .SetIgnoreTimeScale();
    }
    // The first press's routine is still waiting and will restore both lines, so a repeated press
    // neither extends the time nor starts a second timer.
    if (shown) {
        co_return;
    }
    co_await engine::WaitSeconds{kShownSeconds, true};
    // Tested again, as the objects may have been destroyed during the wait.
    if (line) {
        line->sceneObject().SetActive(false);
    }
    if (covered) {
        covered->SetActive(true);
    }
}
