/*
 * Hands a label's own fields to the Fields visitor after Graphic's.
 */
#include "engine/ui/Text.h"

#include "engine/data/Fields.h"

namespace engine {

void Text::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("text", text)("fontSize", fontSize)("alignment", alignment)("fontStyle", fontStyle)("font", font);
}

}  // namespace engine
