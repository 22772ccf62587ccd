#include "screens/ScreensTypes.h"

#include "engine/data/TypeRegistry.h"
#include "screens/UIBase.h"
#include "screens/UIManager.h"
#include "screens/UIRoot.h"

void RegisterScreensTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<UIBase>("UIBase");
    TypeRegistry::Register<UIRoot>("UIRoot");
    TypeRegistry::Register<UIManager>("UIManager");
}
