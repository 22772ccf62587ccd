#include "app/TypeRegistration.h"

#include "engine/EngineTypes.h"

namespace app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    engine::RegisterEngineTypes();
}

}  // namespace app
