/*
 * Registers the engine's types, then the framework's, and separately destroys the framework
 * singletons to reset state.
 */
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/Singletons.h"
#include "support/Harness.h"

void test::RegisterSuiteTypes() {
    engine::RegisterEngineTypes();
    zentik::framework::RegisterFrameworkTypes();
}

void test::ResetSuiteState() {
    zentik::framework::Singletons::DestroyAll();
}
