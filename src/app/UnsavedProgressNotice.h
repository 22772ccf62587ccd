#pragma once

#include "engine/core/Component.h"

namespace app {

/// Tells the player, in a pop-up over the first frame's screens, that the settings store cannot keep
/// this run's progress; then removes itself.
class UnsavedProgressNotice : public engine::Component {
  public:
    /// Adds the notice to the active scene when the current store does not keep progress.
    static void AddIfNeeded();
    void Update() override;
};

}  // namespace app
