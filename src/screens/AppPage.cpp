/*
 * Looks up the configured store address and hands it to the current platform, stopping early when
 * either is absent.
 */
#include "screens/AppPage.h"

#include "engine/platform/Platform.h"
#include "services/Config.h"

namespace screens {

std::string AppUrl() {
    return zentik::Config::ID().GetValue("AppUrl");
}

bool OpenAppUrl() {
    std::string url = AppUrl();
    return !url.empty() && engine::Platform::HasCurrent() && engine::Platform::Current().OpenURL(url);
}

}  // namespace screens
