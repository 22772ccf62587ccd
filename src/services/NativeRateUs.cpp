/*
 * Passes its texts and the callback on to NativeSceneRateUs::Create; the callback is moved, and
 * nothing is stored in this object.
 */
#include "services/NativeRateUs.h"

#include "services/NativeSceneRateUs.h"

namespace zentik {

NativeRateUs::NativeRateUs(const std::string& title, const std::string& message, const std::string& rate,
                           const std::string& remind, const std::string& declined, NativeCallback callback) {
    NativeSceneRateUs::Create(title, message, rate, remind, declined, std::move(callback));
}

}  // namespace zentik
