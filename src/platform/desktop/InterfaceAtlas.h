#pragma once

#include <memory>

#include "platform/desktop/GpuTexture.h"

struct SDL_Surface;

namespace platform {

/// A picture's place in a texture: which texture and its corners there (top left to bottom right).
struct AtlasImage {
    std::shared_ptr<GpuTexture> page;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int width = 0, height = 0;
};

/// The interface's pictures and rendered texts packed side by side into large textures (pages),
/// with a white block on each for plain quads, so that an interface pass draws from one texture in
/// few calls instead of switching textures for every label and icon. A full page is left to what
/// is on it (it goes with the last of them) and a fresh one started; space is not reused within a
/// page.
class InterfaceAtlas {
  public:
    explicit InterfaceAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    /// Copies a picture or rendered text in; one larger than a page gets a texture of its own.
    /// A null page when the surface cannot be converted.
    AtlasImage Add(SDL_Surface* surface);
    /// The current page's white block: plain quads drawn with it share the texts' draw call.
    AtlasImage White();
    int pagesMade() const { return pagesMade_; }

  private:
    /// The top-left corner of a free w × h block on the current page; false when it is full.
    bool Place(int w, int h, int& x, int& y);
    void NewPage();

    int pageSize_;
    std::shared_ptr<GpuTexture> page_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int pagesMade_ = 0;
};

}  // namespace platform
