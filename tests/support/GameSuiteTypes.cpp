/*
 * Supplies the harness hooks for a suite that reaches up to gameplay: five layers are registered
 * one by one, and the singletons are destroyed between worlds.
 */
#include "engine/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/Singletons.h"
#include "gameplay/GameplayTypes.h"
#include "screens/ScreensTypes.h"
#include "services/ServicesTypes.h"
#include "support/Harness.h"

void test::RegisterSuiteTypes() {
    engine::RegisterEngineTypes();
    zentik::framework::RegisterFrameworkTypes();
    zentik::RegisterServicesTypes();
    RegisterScreensTypes();
    RegisterGameplayTypes();
}

void test::ResetSuiteState() {
    zentik::framework::Singletons::DestroyAll();
}
