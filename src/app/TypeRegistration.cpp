#include "app/TypeRegistration.h"

#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"

namespace app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    engine::RegisterEngineTypes();
    zentik::framework::RegisterFrameworkTypes();
}

}  // namespace app
