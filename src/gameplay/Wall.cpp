#include "gameplay/Wall.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "framework/GameConstants.h"
#include "framework/NotificationName.h"

using namespace zentik::framework;

namespace {
// Sent for every bad piece knocked into a wall, so it keeps its place on the bus.
const NotificationName kBrokenName{Notifications::Broken};
}  // namespace

void Wall::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider != nullptr && collision.collider->sceneObject().CompareTag("Cube_Bad")) {
        facade().SendNotification(kBrokenName, &collision.collider->sceneObject());
    }
}
