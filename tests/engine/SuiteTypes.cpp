/*
 * Fills in two suite hooks: one registers the engine's types, the other resets nothing.
 */
#include "engine/EngineTypes.h"
#include "support/Harness.h"

void test::RegisterSuiteTypes() {
    engine::RegisterEngineTypes();
}

void test::ResetSuiteState() {}
