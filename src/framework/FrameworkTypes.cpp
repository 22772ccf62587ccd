#include "framework/FrameworkTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/Client.h"

namespace zentik::framework {

void RegisterFrameworkTypes() {
    engine::TypeRegistry::Register<Client>("Client");
}

}  // namespace zentik::framework
