#pragma once

#include <cstdint>

struct _SDL_Haptic;

namespace platform {

/// Rumble through the first haptic device that can rumble; does nothing on machines without one.
class HapticVibrator {
  public:
    HapticVibrator();
    HapticVibrator(const HapticVibrator&) = delete;
    HapticVibrator& operator=(const HapticVibrator&) = delete;
    ~HapticVibrator();

    bool available() const { return device_ != nullptr; }
    void Vibrate(int64_t milliseconds);

  private:
    _SDL_Haptic* device_ = nullptr;
};

}  // namespace platform
