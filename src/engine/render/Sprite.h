#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

/// A picture for UI images: a texture and the part of it shown (the whole texture when loaded
/// by resource path, e.g. "UI/UISkin/Skin/0").
class Sprite : public Asset {
  public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, Rect rect) : texture_(std::move(texture)), rect_(rect) {}

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The shown part of the texture, in pixels from its lower-left corner.
    Rect rect() const { return rect_; }
    Vec2 size() const { return rect_.size(); }
    /// The shown part in texture coordinates (0..1).
    Rect uvRect() const;

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
};

}  // namespace engine
