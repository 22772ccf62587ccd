#include "platform/desktop/InterfaceAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {
// A copy of its edge round every picture, so filtering at its border never reaches a neighbour.
constexpr int kPadding = 1;
constexpr int kWhiteSide = 4;

/// RGBA rows of w × h with each edge texel repeated kPadding times outwards.
std::vector<uint8_t> Extruded(const std::vector<uint8_t>& rgba, int w, int h) {
    int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    std::vector<uint8_t> out(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
    for (int y = 0; y < ph; ++y) {
        int sy = std::clamp(y - kPadding, 0, h - 1);
        for (int x = 0; x < pw; ++x) {
            int sx = std::clamp(x - kPadding, 0, w - 1);
            const uint8_t* from =
                &rgba[(static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4];
            std::copy(from, from + 4,
                      &out[(static_cast<size_t>(y) * static_cast<size_t>(pw) + static_cast<size_t>(x)) * 4]);
        }
    }
    return out;
}
}  // namespace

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
    return {page_, centre, centre, centre, centre, kWhiteSide, kWhiteSide};
}

AtlasImage InterfaceAtlas::Add(SDL_Surface* surface) {
    int w = surface->w, h = surface->h;
    if (w <= 0 || h <= 0) {
        return {};
    }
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
