/*
 * Runs the registration function of each layer in turn, from the engine up to the demo, behind a
 * static flag that makes repeated calls return at once.
 */
#include "app/TypeRegistration.h"

#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "gameplay/GameplayTypes.h"
#include "screens/ScreensTypes.h"
#include "services/ServicesTypes.h"

namespace app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    engine::RegisterEngineTypes();
    zentik::framework::RegisterFrameworkTypes();
    zentik::RegisterServicesTypes();
    RegisterGameplayTypes();
    RegisterScreensTypes();
    RegisterDemoTypes();
}

}  // namespace app
