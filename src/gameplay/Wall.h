#pragma once

#include "framework/ComponentEx.h"

/// A board wall: a solid bad cube that hits it is reported, so that it shatters.
class Wall : public zentik::framework::ComponentEx {
  public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
