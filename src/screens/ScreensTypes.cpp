#include "screens/ScreensTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/PersistentCall.h"
#include "screens/UIBase.h"
#include "screens/UIBonus.h"
#include "screens/UIFail.h"
#include "screens/UIManager.h"
#include "screens/UIRoot.h"
#include "screens/UIWin.h"

void RegisterScreensTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<UIBase>("UIBase");
    TypeRegistry::Register<UIRoot>("UIRoot");
    TypeRegistry::Register<UIManager>("UIManager");
    TypeRegistry::Register<UIWin>("UIWin");
    TypeRegistry::Register<UIFail>("UIFail");
    TypeRegistry::Register<UIBonus>("UIBonus");
    engine::ComponentMethods::Register<UIBonus>("UIBonus", "OnBtnAdsClick", &UIBonus::OnBtnAdsClick);
}
