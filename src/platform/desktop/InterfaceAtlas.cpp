/*
 * Packs pictures into shared pages, row by row on shelves. Add asks Place for a block with room
 * for the border, starts a new page when there is none, and uploads the picture with its edges
 * repeated outwards. The shelf position describes the current page only, so NewPage resets it
 * together with the page. Each returned image shares ownership of its page, which keeps a replaced
 * page alive while images still use it.
 */
#include "platform/desktop/InterfaceAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {
// A copy of its edge round every picture, so filtering at its border never reaches a neighbour.
constexpr int kPadding = 1;
constexpr int kWhiteSide = 4;

/// RGBA rows of w × h with each edge texel repeated kPadding times outwards. Row by row: a panel
/// picture has some 700,000 texels, and a copy of each on its own took milliseconds in the browser.
std::vector<uint8_t> Extruded(const std::vector<uint8_t>& rgba, int w, int h) {
    // Needs at least one row and one column, as the last texel and last row are read. A 2 × 1
    // picture A B becomes three rows of A A B B.
    const auto pad = static_cast<size_t>(kPadding);
    const size_t width = static_cast<size_t>(w);
    const size_t padded = width + 2 * pad;
    const size_t rowBytes = width * 4, paddedRowBytes = padded * 4;
    std::vector<uint8_t> out(paddedRowBytes * (static_cast<size_t>(h) + 2 * pad));
    for (size_t y = 0; y < static_cast<size_t>(h); ++y) {
        const uint8_t* from = rgba.data() + y * rowBytes;
        uint8_t* row = out.data() + (y + pad) * paddedRowBytes;
        std::memcpy(row + pad * 4, from, rowBytes);
        for (size_t p = 0; p < pad; ++p) {
            std::memcpy(row + p * 4, from, 4);
            std::memcpy(row + (pad + width + p) * 4, from + rowBytes - 4, 4);
        }
    }
    // Whole padded rows are copied after the sides are filled in, so the corners get their texels
    // too.
    const uint8_t* top = out.data() + pad * paddedRowBytes;
    const uint8_t* bottom = out.data() + (pad + static_cast<size_t>(h) - 1) * paddedRowBytes;
    for (size_t p = 0; p < pad; ++p) {
        std::memcpy(out.data() + p * paddedRowBytes, top, paddedRowBytes);
        std::memcpy(out.data() + (pad + static_cast<size_t>(h) + p) * paddedRowBytes, bottom, paddedRowBytes);
    }
    return out;
}
}  // namespace

// Blocks go left to right, and a shelf is as tall as its tallest block. On a 1024 page, 600 × 20
// lands at (0, 0); 500 × 30 no longer fits beside it and opens a shelf at (0, 20). On false, x and
// y are not written.
bool InterfaceAtlas::Place(int w, int h, int& x, int& y) {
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

void InterfaceAtlas::NewPage() {
    page_ = std::make_shared<GpuTexture>();
    page_->Allocate(pageSize_, pageSize_);
    ++pagesMade_;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    int x = 0, y = 0;
    // The white block takes the first corner of the page, before any picture can.
    Place(kWhiteSide + 2 * kPadding, kWhiteSide + 2 * kPadding, x, y);
    std::vector<uint8_t> white(static_cast<size_t>(kWhiteSide * kWhiteSide * 4), 255);
    page_->UploadRegion(x + kPadding, y + kPadding, kWhiteSide, kWhiteSide, white.data());
}

AtlasImage InterfaceAtlas::White() {
    if (!page_) {
        NewPage();
    }
    // The block's centre: every corner of a plain quad samples pure white.
    float centre = static_cast<float>(kPadding + kWhiteSide / 2) / static_cast<float>(pageSize_);
    // With a 1024 page this is 3/1024, the border between two white texels, so linear filtering
    // mixes white with white.
    return {page_, centre, centre, centre, centre, kWhiteSide, kWhiteSide};
}

AtlasImage InterfaceAtlas::Add(SDL_Surface* surface) {
    int w = surface->w, h = surface->h;
    if (w <= 0 || h <= 0) {
        return {};
    }
    // The border counts towards the limit: with a 1024 page, a side of 1023 already means a
    // separate texture.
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
    std::vector<uint8_t> rgba = GpuTexture::Pixels(surface);
    if (rgba.empty()) {
        return {};
    }
    page_->UploadRegion(x, y, w + 2 * kPadding, h + 2 * kPadding, Extruded(rgba, w, h).data());
    // The coordinates leave the border out: a 32-wide picture whose block starts at x = 6 spans
    // 7/1024 to 39/1024.
    auto side = static_cast<float>(pageSize_);
    return {page_,
            static_cast<float>(x + kPadding) / side,
            static_cast<float>(y + kPadding) / side,
            static_cast<float>(x + kPadding + w) / side,
            static_cast<float>(y + kPadding + h) / side,
            w,
            h};
}

}  // namespace platform
