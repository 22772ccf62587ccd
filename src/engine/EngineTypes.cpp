#include "engine/EngineTypes.h"

#include "engine/data/Template.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterTemplateLoader();
}

}  // namespace engine
