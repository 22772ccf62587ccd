#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "framework/ComponentEx.h"

/// The eater's core: a bad cube that reaches it ends the run.
class Center : public zentik::framework::ComponentEx {
  public:
    std::shared_ptr<engine::AudioClip> overClip;
    bool isOver = false;

    void Reflect(engine::Fields& f) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
