#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() {
    Input::ResetPointer();  // a new scene starts with the pointer up
}

void InputSystem::Step(Scene& scene, float /*dt*/) {
    Input::BeginFrame(scene);
    ui_.Process(scene);
}

std::vector<PointerSample> InputSystem::TakePending() {
    std::vector<PointerSample> out;
    out.swap(pending_);
    return out;
}

}  // namespace engine
