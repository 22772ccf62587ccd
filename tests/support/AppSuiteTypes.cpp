/*
 * Gives the harness hooks the app-wide type registration and the singleton teardown.
 */
#include "app/TypeRegistration.h"
#include "framework/Singletons.h"
#include "support/Harness.h"

void test::RegisterSuiteTypes() {
    app::RegisterAllTypes();
}

void test::ResetSuiteState() {
    zentik::framework::Singletons::DestroyAll();
}
