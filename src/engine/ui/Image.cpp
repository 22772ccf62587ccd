/*
 * Fits the sprite inside the element's rectangle by shrinking one side and centring the result.
 */
#include "engine/ui/Image.h"

#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("sprite", sprite)("preserveAspect", preserveAspect);
}

Rect Image::drawRect() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return {};
    }
    Rect r = rt->rect();
    // Zero or negative sizes return the full rectangle, which keeps the aspect divisions below
    // from dividing by zero.
    if (!preserveAspect || !sprite || sprite->size().x <= 0 || sprite->size().y <= 0 || r.width <= 0 ||
        r.height <= 0) {
        return r;
    }
    float spriteAspect = sprite->size().x / sprite->size().y;
    float w = r.width, h = r.height;
    // A 200 × 100 sprite in a 100 × 100 rectangle has aspect 2, above 1, so it keeps width 100 and
    // gets height 50.
    if (spriteAspect > w / h) {
        h = w / spriteAspect;
    } else {
        w = h * spriteAspect;
    }
    Vec2 c = r.center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
