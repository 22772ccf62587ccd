/*
 * Registers two component classes with the engine's type registry, each under a string equal to
 * its class name.
 */
#include "framework/FrameworkTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/Client.h"
#include "framework/ScrollViewEx.h"

namespace zentik::framework {

void RegisterFrameworkTypes() {
    engine::TypeRegistry::Register<Client>("Client");
    engine::TypeRegistry::Register<ScrollViewEx>("ScrollViewEx");
}

}  // namespace zentik::framework
