/*
 * Maps each screen type to the text that completes its template path, so a changed string here
 * points at a different template.
 */
#include "screens/EUITYPE.h"

std::string EUITYPEName(EUITYPE type) {
    switch (type) {
        case EUITYPE::UIGame:
            return "UIGame";
        case EUITYPE::UISetting:
            return "UISetting";
        case EUITYPE::UILoading:
            return "UILoading";
        case EUITYPE::UIRestore:
            return "UIRestore";
        case EUITYPE::UIStar:
            return "UIStar";
        case EUITYPE::UIFail:
            return "UIFail";
        case EUITYPE::UIWin:
            return "UIWin";
        case EUITYPE::UISkin:
            return "UISkin";
        case EUITYPE::UIMainMenu:
            return "UIMainMenu";
        case EUITYPE::UIEditor:
            return "UIEditor";
        case EUITYPE::UICoin:
            return "UICoin";
        case EUITYPE::UIBonus:
            return "UIBonus";
    }
    // Reached only by a value cast from outside the enum. Callers should test for the empty name,
    // since appending it would leave just the folder prefix.
    return "";
}
