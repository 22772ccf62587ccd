/*
 * Registers the engine's types, then the demo's, for this suite; resetting does nothing.
 */
#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "support/Harness.h"

void test::RegisterSuiteTypes() {
    engine::RegisterEngineTypes();
    app::RegisterDemoTypes();
}

void test::ResetSuiteState() {}
