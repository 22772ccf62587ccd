#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace app {

/// One line on what the running game shows: the screen on top, the displayed level number, the
/// id of the level on the board and the coin balance the HUD starts from, e.g.
/// "screen=UIMainMenu level=7 id=7 coins=213".
std::string GameStateLine(engine::Scene& scene);

}  // namespace app
