/*
 * Turns a collision with an object tagged Cube_Bad into a Broken notification carrying that
 * object; other contacts are ignored.
 */
#include "gameplay/Wall.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "framework/GameConstants.h"

using namespace zentik::framework;

void Wall::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider != nullptr && collision.collider->sceneObject().CompareTag("Cube_Bad")) {
        facade().SendNotification(Notifications::Broken, &collision.collider->sceneObject());
    }
}
