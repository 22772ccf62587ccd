/*
 * Ties component classes to the names that data such as screen templates uses for them, and four
 * click handlers to pairs of class name and method name. RegisterScreensTypes fills both tables in
 * one pass: the types first, then the handlers, whose class names repeat names registered just
 * above.
 */
#include "screens/ScreensTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/PersistentCall.h"
#include "screens/FirstPlayHint.h"
#include "screens/UIBase.h"
#include "screens/UIBonus.h"
#include "screens/UIFail.h"
#include "screens/UIGame.h"
#include "screens/UILoading.h"
#include "screens/UIMainMenu.h"
#include "screens/UIManager.h"
#include "screens/UIRestore.h"
#include "screens/UIRoot.h"
#include "screens/UISetting.h"
#include "screens/UISkin.h"
#include "screens/UISkinItem.h"
#include "screens/UIStar.h"
#include "screens/UIWin.h"

void RegisterScreensTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<UIBase>("UIBase");
    TypeRegistry::Register<UIRoot>("UIRoot");
    TypeRegistry::Register<UIManager>("UIManager");
    TypeRegistry::Register<UIWin>("UIWin");
    TypeRegistry::Register<UIFail>("UIFail");
    TypeRegistry::Register<UIBonus>("UIBonus");
    TypeRegistry::Register<UIMainMenu>("UIMainMenu");
    TypeRegistry::Register<UIGame>("UIGame");
    TypeRegistry::Register<UILoading>("UILoading");
    TypeRegistry::Register<UISkin>("UISkin");
    TypeRegistry::Register<UISkinItem>("UISkinItem");
    TypeRegistry::Register<UISetting>("UISetting");
    TypeRegistry::Register<UIStar>("UIStar");
    TypeRegistry::Register<UIRestore>("UIRestore");
    TypeRegistry::Register<FirstPlayHint>("FirstPlayHint");
    // These handlers are found by string, so renaming a string here also means changing the
    // templates that use it. UIGame, for one, attaches no handler to its restore button in OnEnter
    // and relies on this entry.
    engine::ComponentMethods::Register<UISkinItem>("UISkinItem", "OnClick", &UISkinItem::OnClick);
    engine::ComponentMethods::Register<UIMainMenu>("UIMainMenu", "OpenSetting", &UIMainMenu::OpenSetting);
    engine::ComponentMethods::Register<UIGame>("UIGame", "OpenRestore", &UIGame::OpenRestore);
    engine::ComponentMethods::Register<UIBonus>("UIBonus", "OnBtnAdsClick", &UIBonus::OnBtnAdsClick);
}
