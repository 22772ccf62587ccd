#pragma once

#include <cstdint>
#include <vector>

/// Short buzzes through the device's vibrator (the platform's haptics; nothing where there are none).
/// Callers check the "Shake" switch themselves.
class Vibration {
  public:
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
    static void Cancel();
    static bool isAndroid();
};
