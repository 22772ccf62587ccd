/*
 * Plays a rumble of fixed strength on one haptic device chosen at construction. The constructor
 * tries devices in index order and keeps the first whose rumble initialises; without one, Vibrate
 * returns at once.
 */
#include "platform/desktop/HapticVibrator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

HapticVibrator::HapticVibrator() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        return;
    }
    for (int i = 0; i < SDL_NumHaptics() && device_ == nullptr; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr) {
            continue;
        }
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device_ = haptic;
            engine::Log::Info(std::string("vibrating through ") + SDL_HapticName(i));
        } else {
            SDL_HapticClose(haptic);
        }
    }
}

HapticVibrator::~HapticVibrator() {
    // The device has to be closed while the haptic subsystem is still running.
    if (device_ != nullptr) {
        SDL_HapticClose(device_);
    }
    if (SDL_WasInit(SDL_INIT_HAPTIC) != 0) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void HapticVibrator::Vibrate(int64_t milliseconds) {
    if (device_ == nullptr || milliseconds <= 0) {
        return;
    }
    // Caps the length at ten seconds: 60000 becomes 10000, which also fits the narrower Uint32.
    auto length = static_cast<Uint32>(std::min<int64_t>(milliseconds, 10000));
    SDL_HapticRumblePlay(device_, 0.8f, length);
}

}  // namespace platform
