#pragma once

#include <memory>
#include <optional>

#include "EaterSkins.h"
#include "RgbaImage.h"
#include "engine/core/Math.h"

namespace skinpreviews {

/// A small GL window (SDL's offscreen driver unless another is asked for) with the desktop
/// scene renderer, in which each skin is set up as the game's eater, lit, turned a little and
/// framed to fill the picture.
class PreviewStudio {
  public:
    struct Look {
        int size = 200;        // pixels of the picture, square
        int supersample = 4;   // drawn this many times larger, then reduced
        float margin = 0.1f;   // share of the picture left free on each side
        float liftPixels = 4;  // the shape sits this far above the centre, leaving room for its shadow
        engine::Vec3 turn{-32, 24, -8};  // degrees: the face tipped back and to the side, so depth shows
    };

    explicit PreviewStudio(Look look);
    PreviewStudio(const PreviewStudio&) = delete;
    PreviewStudio& operator=(const PreviewStudio&) = delete;
    ~PreviewStudio();

    /// False, with the reason logged, when no GL context or shader can be had.
    bool Open();
    /// The skin on a transparent background; empty, logged, when its mesh or texture cannot be loaded.
    std::optional<RgbaImage> Render(const EaterSkins& eater, const EaterSkins::Skin& skin);

  private:
    struct Parts;
    Look look_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace skinpreviews
