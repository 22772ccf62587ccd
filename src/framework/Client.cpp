/*
 * Passes each Update call straight on to SceneBase.
 */
#include "framework/Client.h"

void Client::Update() {
    SceneBase::Update();
}
