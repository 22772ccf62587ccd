#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The answer to a press on something the player cannot pay for yet: the button shakes and a
/// line says how many coins are missing, for a moment, in place of the line it covers.
class CoinShortfall {
  public:
    static constexpr float kShownSeconds = 1.2f;

    static std::string Message(int missing);
    static engine::Routine Show(engine::Ref<engine::Button> button, engine::Ref<engine::Text> line,
                                engine::Ref<engine::SceneObject> covered, int missing);
};
