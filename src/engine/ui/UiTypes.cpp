/*
 * Binds each UI component class to a string name in TypeRegistry. RegisterUiTypes must run before
 * anything looks these types up by name, and a new UI component type needs its own line there.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
    TypeRegistry::Register<GridLayout>("GridLayout");
}

}  // namespace engine
