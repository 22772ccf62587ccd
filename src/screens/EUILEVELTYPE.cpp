/*
 * Turns a UI layer into its name and into the name of its root object.
 */
#include "screens/EUILEVELTYPE.h"

std::string EUILEVELTYPEName(EUILEVELTYPE level) {
    switch (level) {
        case EUILEVELTYPE::Hide:
            return "Hide";
        case EUILEVELTYPE::Main:
            return "Main";
        case EUILEVELTYPE::Middle:
            return "Middle";
        case EUILEVELTYPE::Pop:
            return "Pop";
        case EUILEVELTYPE::Tip:
            return "Tip";
    }
    // A value outside the enum gives its number, so 7 becomes "7" and its root "7Root".
    return std::to_string(static_cast<int>(level));
}

std::string LayerRootName(EUILEVELTYPE level) {
    return EUILEVELTYPEName(level) + "Root";
}
