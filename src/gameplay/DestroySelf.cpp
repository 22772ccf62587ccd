/*
 * Schedules the object's destruction once, at start, after Delay.
 */
#include "gameplay/DestroySelf.h"

#include "engine/core/Scene.h"

void DestroySelf::Start() {
    engine::Destroy(&sceneObject(), Delay);
}
