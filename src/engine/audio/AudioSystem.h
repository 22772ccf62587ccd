#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource;

/// Advances the clock of every playing audio source once per frame, on unscaled time.
class AudioSystem : public SceneSystem {
  public:
    static constexpr ScenePhase kPhase = ScenePhase::Tweens;

    void Step(Scene& scene, float dt) override;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

  private:
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
