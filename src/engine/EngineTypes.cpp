/*
 * Gathers the registration of the template loader and of the render, UI, audio, input and physics
 * modules behind one call.
 */
#include "engine/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/data/Template.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterTemplateLoader();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
}

}  // namespace engine
