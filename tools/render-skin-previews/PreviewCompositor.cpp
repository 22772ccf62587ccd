/*
 * Works out transparency from pairs of opaque renders and lays a shadow beneath the result, on
 * plain pixel arrays. FromTwoBackgrounds comes first and yields a reduced picture with straight
 * alpha; WithShadow takes such a picture and reads its alpha channel as the shape of the shadow.
 * Both compute in floats from 0 to 1 and go back to bytes through ToByte, and BoxBlur softens the
 * shadow mask in between.
 */
#include "PreviewCompositor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skinpreviews {

namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// One pass of a box blur along rows (horizontal) or columns, edges clamped.
std::vector<float> BoxBlur(const std::vector<float>& in, int w, int h, int radius, bool horizontal) {
    std::vector<float> out(in.size());
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    for (int line = 0; line < lines; ++line) {
        auto index = [&](int i) {
            i = std::clamp(i, 0, length - 1);
            return horizontal ? static_cast<size_t>(line) * static_cast<size_t>(w) + static_cast<size_t>(i)
                              : static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(line);
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            sum += in[index(i)];
        }
        for (int i = 0; i < length; ++i) {
            out[index(i)] = sum * norm;
            sum += in[index(i + radius + 1)] - in[index(i - radius)];
        }
    }
    return out;
}

}  // namespace

RgbaImage PreviewCompositor::FromTwoBackgrounds(const RgbaImage& overBlack, const RgbaImage& overWhite,
                                                int factor) {
    factor = std::max(factor, 1);
    // Whole division: rows and columns left over when the size is no multiple of the factor are
    // dropped. The loops take their bounds from overBlack, so overWhite must be at least as large.
    RgbaImage out(overBlack.width / factor, overBlack.height / factor);
    const float samples = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float premultiplied[3] = {0, 0, 0};
            float coverage = 0;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const uint8_t* b = overBlack.at(x * factor + sx, y * factor + sy);
                    const uint8_t* w = overWhite.at(x * factor + sx, y * factor + sy);
                    float showThrough = 0;
                    for (int c = 0; c < 3; ++c) {
                        premultiplied[c] +=
                            static_cast<float>(b[c]) / 255.0f;  // over black = colour × coverage
                        // White minus black is the share of background seen, the same in each
                        // channel but for rounding. Half-covered red reads (128, 0, 0) and (255,
                        // 127, 127): the difference of 127 gives a coverage of about 0.5.
                        showThrough += static_cast<float>(w[c] - b[c]) / 255.0f;
                    }
                    coverage += std::clamp(1.0f - showThrough / 3.0f, 0.0f, 1.0f);
                }
            }
            coverage /= samples;
            uint8_t* o = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // Dividing by coverage undoes the premultiplying. One red sample among three empty
                // ones averages to 0.25 red at coverage 0.25, so the pixel is full red with alpha
                // 64, not dark red. Zero coverage has no colour to recover and is written as
                // black.
                o[c] = coverage > 0 ? ToByte(premultiplied[c] / samples / coverage) : 0;
            }
            o[3] = ToByte(coverage);
        }
    }
    return out;
}

RgbaImage PreviewCompositor::WithShadow(const RgbaImage& picture, const Shadow& shadow) {
    const int w = picture.width, h = picture.height;
    std::vector<float> mask(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
    const int dx = static_cast<int>(std::lround(shadow.offset.x));
    const int dy = static_cast<int>(std::lround(shadow.offset.y));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Looks back by the offset: with dy = 7, row 7 of the mask takes row 0 of the picture,
            // and the rows above it stay empty.
            const int fx = x - dx, fy = y - dy;
            if (fx >= 0 && fy >= 0 && fx < w && fy < h) {
                mask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    static_cast<float>(picture.at(fx, fy)[3]) / 255.0f;
            }
        }
    }
    // Three box passes each way come close to a gaussian.
    const int radius = std::max(1, static_cast<int>(std::lround(shadow.blurRadius / 1.7f)));
    for (int pass = 0; pass < 3; ++pass) {
        mask = BoxBlur(mask, w, h, radius, true);
        mask = BoxBlur(mask, w, h, radius, false);
    }
    RgbaImage out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = picture.at(x, y);
            const float a = static_cast<float>(p[3]) / 255.0f;
            const float shadowAlpha =
                mask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] *
                shadow.opacity;
            // The picture over a black shadow, both with straight alpha.
            const float outAlpha = a + shadowAlpha * (1 - a);
            uint8_t* o = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // Black adds nothing to the colour sum, so the shadow acts through outAlpha alone.
                // White at alpha 0.5 over a shadow of 0.4 gives an alpha of 0.7 and a stored
                // colour of 0.5 / 0.7, about 182.
                const float colour = static_cast<float>(p[c]) / 255.0f * a;
                o[c] = outAlpha > 0 ? ToByte(colour / outAlpha) : 0;
            }
            o[3] = ToByte(outAlpha);
        }
    }
    return out;
}

}  // namespace skinpreviews
