#pragma once

#include <string>

#include "services/IDConfig.h"

namespace zentik {

/// The app configuration, read from the shipped "IDConfig.json" on first use and fixed for the game.
class Config {
  public:
    static inline const std::string IDConfigFile = "IDConfig.json";

    static const IDConfig& ID();
};

}  // namespace zentik
