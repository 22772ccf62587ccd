#pragma once

#include <string>

namespace screens {

/// The game's store page, where the rate buttons lead: the configured "AppUrl", empty when none
/// is configured (then nothing offers to rate the game).
std::string AppUrl();
/// Opens it; false when there is none or it was refused.
bool OpenAppUrl();

}  // namespace screens
