/*
 * Works out which part of its rectangle an image covers, growing it over the unsafe edges before
 * fitting the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("sprite", sprite)("preserveAspect", preserveAspect)("coversUnsafeEdges", coversUnsafeEdges);
}

Rect Image::drawRect() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return {};
    }
    Rect r = rt->rect();
    if (coversUnsafeEdges) {
        if (Canvas* canvas = rt->rootCanvas()) {
            Rect safe = canvas->safeArea();
            // On a 1080 × 1920 canvas whose safe area runs from y = 100 to 1820, both ends grow by
            // 100.
            r = Rect::MinMax(r.min() - safe.min(), r.max() + (canvas->size() - safe.max()));
        }
    }
    // Without positive sizes the aspect divisions below have no meaning, so the rectangle is
    // returned unfitted.
    if (!preserveAspect || !sprite || sprite->size().x <= 0 || sprite->size().y <= 0 || r.width <= 0 ||
        r.height <= 0) {
        return r;
    }
    float spriteAspect = sprite->size().x / sprite->size().y;
    float w = r.width, h = r.height;
    if (spriteAspect > w / h) {
        h = w / spriteAspect;
    } else {
        w = h * spriteAspect;
    }
    Vec2 c = r.center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
