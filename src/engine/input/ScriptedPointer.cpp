/*
 * Remembers a position and a pressed flag and feeds both to Input on each call, so a release is
 * reported at the last position and a move keeps the button state.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/input/Input.h"

namespace engine {

void ScriptedPointer::Press(Vec2 position) {
    position_ = position;
    pressed_ = true;
    Send();
}

void ScriptedPointer::MoveTo(Vec2 position) {
    position_ = position;
    Send();
}

void ScriptedPointer::Release() {
    pressed_ = false;
    Send();
}

void ScriptedPointer::Tap(Vec2 position) {
    Press(position);
    Release();
}

void ScriptedPointer::Send() {
    Input::Feed({position_, pressed_, fingerId_});
}

}  // namespace engine
