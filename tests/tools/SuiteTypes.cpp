/*
 * Fills the harness's registration hook with the application's own types.
 */
#include "app/TypeRegistration.h"
#include "support/Harness.h"

void test::RegisterSuiteTypes() {
    app::RegisterAllTypes();
}
