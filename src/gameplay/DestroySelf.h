#pragma once

#include "engine/core/Component.h"
#include "engine/data/Fields.h"

/// Destroys its object a set time after it starts (one-shot effects).
class DestroySelf : public engine::Component {
  public:
    float Delay = 3;

    void Reflect(engine::Fields& f) override { f("Delay", Delay); }
    void Start() override;
};
