// The start-up benchmark's baseline: a program linked with the engine alone that makes a scene
// and runs one frame of it.
#include "engine/core/Scene.h"

int main() {
    engine::Scene scene;
    scene.CreateObject("Probe");
    scene.Step(1.0f / 60.0f);
    return 0;
}
