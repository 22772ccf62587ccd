/*
 * Converts a sprite's pixel rectangle to texture coordinates by dividing by the texture size.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

// Without a usable texture size it returns the full range, which also avoids dividing by zero. In
// a 128 pixel wide texture, x 32 and width 64 become 0.25 and 0.5.
Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) {
        return {0, 0, 1, 1};
    }
    float w = static_cast<float>(texture_->width());
    float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
