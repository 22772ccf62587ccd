/*
 * Packs rendered texts into square texture pages, left to right on shelves that stack downwards.
 * When a text finds no room, a new page is begun and the old one is no longer filled; space on a
 * page is not given back piece by piece. Each page starts with a small white block, so plain quads
 * can share a texture with texts.
 */
#include "platform/desktop/TextAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {
// Transparent texels round every text, so filtering never reaches a neighbour.
constexpr int kPadding = 1;
// With the padding the block covers texels 1 to 4, and its centre at 3 lies between two white
// ones, so filtering blends only white.
constexpr int kWhiteSide = 4;
}  // namespace

// A shelf is as high as its tallest text. On a page of 1024, a width of 50 at shelfX_ 1000 does
// not fit, so it starts a new shelf at x 0 below the current one.
bool TextAtlas::Place(int w, int h, int& x, int& y) {
    if (shelfX_ + w > pageSize_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (w > pageSize_ || shelfY_ + h > pageSize_) {
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void TextAtlas::NewPage() {
    page_ = std::make_shared<GpuTexture>();
    page_->Allocate(pageSize_, pageSize_);
    ++pagesMade_;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    int x = 0, y = 0;
    // This has to be the first placement on the page: White computes its coordinates from the top
    // left corner without looking them up.
    Place(kWhiteSide + 2 * kPadding, kWhiteSide + 2 * kPadding, x, y);
    std::vector<uint8_t> white(static_cast<size_t>(kWhiteSide * kWhiteSide * 4), 255);
    page_->UploadRegion(x + kPadding, y + kPadding, kWhiteSide, kWhiteSide, white.data());
}

AtlasImage TextAtlas::White() {
    if (!page_) {
        NewPage();
    }
    // The block's centre: every corner of a plain quad samples pure white.
    float centre = static_cast<float>(kPadding + kWhiteSide / 2) / static_cast<float>(pageSize_);
    return {page_, centre, centre, centre, centre, kWhiteSide, kWhiteSide};
}

AtlasImage TextAtlas::Add(SDL_Surface* surface) {
    int w = surface->w, h = surface->h;
    // A text too big for a page gets a texture of its own, with coordinates from 0 to 1, and
    // leaves the shelves alone.
    if (w + 2 * kPadding > pageSize_ || h + 2 * kPadding > pageSize_) {
        auto own = std::make_shared<GpuTexture>();
        if (!own->Upload(surface, GpuTexture::Use::Interface)) {
            return {};
        }
        return {own, 0, 0, 1, 1, w, h};
    }
    int x = 0, y = 0;
    if (!page_ || !Place(w + 2 * kPadding, h + 2 * kPadding, x, y)) {
        NewPage();
        Place(w + 2 * kPadding, h + 2 * kPadding, x, y);
    }
    if (!page_->UploadRegion(x + kPadding, y + kPadding, surface)) {
        return {};
    }
    auto side = static_cast<float>(pageSize_);
    // The coordinates leave out the padding: a text 20 wide placed at x 6 on a page of 1024 runs
    // from 7/1024 to 27/1024.
    return {page_,
            static_cast<float>(x + kPadding) / side,
            static_cast<float>(y + kPadding) / side,
            static_cast<float>(x + kPadding + w) / side,
            static_cast<float>(y + kPadding + h) / side,
            w,
            h};
}

}  // namespace platform
