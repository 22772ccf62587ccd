/*
 * Registers the engine, framework and services types, lowest layer first, for each harness.
 */
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "services/ServicesTypes.h"
#include "support/Harness.h"

void test::RegisterSuiteTypes() {
    engine::RegisterEngineTypes();
    zentik::framework::RegisterFrameworkTypes();
    zentik::RegisterServicesTypes();
}
