#include "app/TypeRegistration.h"

#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "gameplay/GameplayTypes.h"
#include "screens/ScreensTypes.h"

namespace app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    engine::RegisterEngineTypes();
    zentik::framework::RegisterFrameworkTypes();
    RegisterGameplayTypes();
    RegisterScreensTypes();
    RegisterDemoTypes();
}

}  // namespace app
