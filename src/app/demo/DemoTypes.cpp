/*
 * Enters the demo's components in the TypeRegistry, each under a string equal to its class name;
 * renaming a class does not change its string.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/DemoBoard.h"
#include "app/demo/DemoEater.h"
#include "app/demo/DemoGrid.h"
#include "app/demo/DemoHud.h"
#include "engine/data/TypeRegistry.h"

namespace app {

void RegisterDemoTypes() {
    engine::TypeRegistry::Register<DemoBoard>("DemoBoard");
    engine::TypeRegistry::Register<DemoGrid>("DemoGrid");
    engine::TypeRegistry::Register<DemoEater>("DemoEater");
    engine::TypeRegistry::Register<DemoHud>("DemoHud");
}

}  // namespace app
