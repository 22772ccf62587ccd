/*
 * Makes the service components known to the engine by name, so that templates can use them and
 * their buttons can call the click methods. Types and methods go into two separate registries, and
 * a method is entered under its component's type name plus its own name. No component is created
 * here.
 */
#include "services/ServicesTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/PersistentCall.h"
#include "services/NativeSceneDialog.h"
#include "services/NativeSceneMessage.h"
#include "services/NativeSceneRateUs.h"
#include "services/ScenePopupDialog.h"
#include "services/ScenePopupMessage.h"
#include "services/ScenePopupRateUS.h"
#include "services/audio/AudioManager.h"

namespace zentik {

void RegisterServicesTypes() {
    using engine::ComponentMethods;
    using engine::TypeRegistry;
    TypeRegistry::Register<::AudioManager>("AudioManager");
    TypeRegistry::Register<NativeSceneMessage>("NativeSceneMessage");
    TypeRegistry::Register<NativeSceneDialog>("NativeSceneDialog");
    TypeRegistry::Register<NativeSceneRateUs>("NativeSceneRateUs");
    TypeRegistry::Register<ScenePopupMessage>("ScenePopupMessage");
    TypeRegistry::Register<ScenePopupDialog>("ScenePopupDialog");
    TypeRegistry::Register<ScenePopupRateUS>("ScenePopupRateUS");

    // The compiler checks the method pointers but not the strings. A button's binding is matched
    // by these names, so changing one means changing the templates that use it.
    ComponentMethods::Register("ScenePopupMessage", "OnOKButtonClick", &ScenePopupMessage::OnOKButtonClick);
    ComponentMethods::Register("ScenePopupDialog", "OnYesButtonClick", &ScenePopupDialog::OnYesButtonClick);
    ComponentMethods::Register("ScenePopupDialog", "OnNoButtonClick", &ScenePopupDialog::OnNoButtonClick);
    ComponentMethods::Register("ScenePopupRateUS", "OnRateButtonClick", &ScenePopupRateUS::OnRateButtonClick);
    ComponentMethods::Register("ScenePopupRateUS", "OnRemindButtonClick",
                               &ScenePopupRateUS::OnRemindButtonClick);
    ComponentMethods::Register("ScenePopupRateUS", "OnDeclinedButtonClick",
                               &ScenePopupRateUS::OnDeclinedButtonClick);
}

}  // namespace zentik
