#include "services/Config.h"

namespace zentik {

const IDConfig& Config::ID() {
    // Cached by ZentikUtil, so it is read once per game and goes with that game's singletons.
    return *IDConfig::Create(IDConfigFile);
}

}  // namespace zentik
