#pragma once

#include <string>

#include "services/NativeCallback.h"

namespace zentik {

/// Pop-ups that report the pressed button later, on the main thread; showing one returns at once.
class INativePopups {
  public:
    virtual ~INativePopups() = default;
    virtual void ShowMessage(const std::string& title, const std::string& message, const std::string& ok,
                             NativeCallback callback) = 0;
    virtual void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                            const std::string& no, NativeCallback callback) = 0;
    virtual void ShowRateUs(const std::string& title, const std::string& message, const std::string& rate,
                            const std::string& remind, const std::string& declined,
                            NativeCallback callback) = 0;
};

}  // namespace zentik
