// Only a build with the desktop platform has these.
#ifdef GRIDEATER_HAS_DESKTOP

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/DesktopFixture.h"
#include "platform/desktop/GlApi.h"
#include "platform/desktop/InterfaceAtlas.h"

namespace desktoptest {
namespace {

/// A surface of one colour, standing in for a rendered text.
struct Filled {
    // RGBA32 keeps the bytes in the order red, green, blue, alpha on any machine. That matches
    // what ReadPage returns, so red is the first byte of each texel.
    Filled(int w, int h, uint8_t red)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, red, 0, 0, 255));
    }
    // The struct owns its surface, but a copy would hold the same pointer and free it again. Keep
    // a Filled in one place for its whole life.
    ~Filled() { SDL_FreeSurface(surface); }
    SDL_Surface* surface;
};

/// The page's pixels, top row first.
std::vector<uint8_t> ReadPage(const platform::GpuTexture& page) {
    // Four bytes for each texel of the whole page.
    std::vector<uint8_t> pixels(static_cast<size_t>(page.width()) * static_cast<size_t>(page.height()) * 4);
    // Needs a current GL context, so a test calls Open() before it reads a page.
    glBindTexture(GL_TEXTURE_2D, page.id());
    // Rows follow each other without gaps, so the texel at x, y starts at byte (y * width + x) *
    // 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class InterfaceAtlasTest : public DesktopFixture {};

TEST_F(InterfaceAtlasTest, TextsLandWholeAndApartOnPagesAndAFullPageMakesANewOne) {
    Open();
    constexpr int kPage = 64;
    platform::InterfaceAtlas atlas(kPage);
    // Asked for before any text is added, so the white block takes its room on the first page.
    platform::AtlasImage white = atlas.White();
    std::vector<platform::AtlasImage> placed;
    std::vector<Filled> texts;
    // A growing vector would copy its elements and destroy the old ones, and with them the
    // surfaces the copies still point to. Room for all nine up front keeps them where they are.
    texts.reserve(9);
    for (int i = 0; i < 9; ++i) {
        // With their padding, eight fill the page round its white block: the ninth starts a new one.
        texts.emplace_back(20, 14, static_cast<uint8_t>(10 + 20 * i));
        // The red values run from 10 to 170 in steps of 20, so a text that lands on another one or
        // on the wrong page shows up as a wrong number.
        placed.push_back(atlas.Add(texts.back().surface));
    }
    // One texel wider than a page, the smallest excess that can't fit.
    Filled huge(kPage + 1, 8, 200);
    platform::AtlasImage own = atlas.Add(huge.surface);

    // The oversized text's own texture is not counted: the two pages are the ones that hold the
    // nine small texts.
    EXPECT_EQ(atlas.pagesMade(), 2);
    EXPECT_EQ(placed.front().page, white.page);
    EXPECT_NE(placed.back().page, white.page);
    EXPECT_EQ(own.width, kPage + 1);
    EXPECT_EQ(own.u1, 1.0f) << "a text larger than a page has a texture of its own";

    // Every text reads back as its own colour over its whole block, on the page it was given.
    for (size_t i = 0; i < placed.size(); ++i) {
        const platform::AtlasImage& image = placed[i];
        ASSERT_TRUE(image.page);
        std::vector<uint8_t> pixels = ReadPage(*image.page);
        // Multiplying by the page size turns texture coordinates back into texels, and rounding
        // removes the float error: on a page of 64, a u0 of 0.125 is column 8.
        int x0 = static_cast<int>(std::lround(image.u0 * kPage)),
            y0 = static_cast<int>(std::lround(image.v0 * kPage));
        EXPECT_EQ(std::lround((image.u1 - image.u0) * kPage), 20);
        EXPECT_EQ(std::lround((image.v1 - image.v0) * kPage), 14);
        for (int y = y0; y < y0 + 14; ++y) {
            for (int x = x0; x < x0 + 20; ++x) {
                // Compares the red byte. For x = 3 and y = 2 on a page 64 wide it sits at (2 * 64
                // + 3) * 4 = 524.
                ASSERT_EQ(pixels[(static_cast<size_t>(y) * kPage + static_cast<size_t>(x)) * 4], 10 + 20 * i)
                    << "text " << i << " at " << x << "," << y;
            }
        }
    }
    std::vector<uint8_t> first = ReadPage(*white.page);
    // Byte index of the texel at the white block's u0, v0.
    size_t centre = (static_cast<size_t>(std::lround(white.v0 * kPage)) * kPage +
                     static_cast<size_t>(std::lround(white.u0 * kPage))) *
                    4;
    EXPECT_EQ(first[centre], 255);
    // Green tells white from a text: the filled surfaces have no green at all, so one drawn over
    // this block would fail here.
    EXPECT_EQ(first[centre + 1], 255) << "the white block stays white";
}

TEST_F(InterfaceAtlasTest, APicturesEdgeTexelsRepeatIntoItsPaddingOnEverySide) {
    Open();
    constexpr int kPage = 32, kW = 3, kH = 2;
    platform::InterfaceAtlas atlas(kPage);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    // A different red for each of the six texels: 5, 15, 25 in the top row and 35, 45, 55 below. A
    // wrong neighbour in the padding can't pass for the right one.
    auto red = [](int x, int y) { return static_cast<uint8_t>(5 + 10 * (y * kW + x)); };
    for (int y = 0; y < kH; ++y) {
        // Rows are stepped by the surface's pitch, which may be larger than the width times four.
        auto* row = static_cast<uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
        for (int x = 0; x < kW; ++x) {
            row[x * 4] = red(x, y);
            row[x * 4 + 3] = 255;
        }
    }
    platform::AtlasImage image = atlas.Add(picture);
    // Freed before the page is read back, so the atlas must have taken its own copy of the pixels
    // in Add.
    SDL_FreeSurface(picture);
    ASSERT_TRUE(image.page);
    std::vector<uint8_t> pixels = ReadPage(*image.page);
    int x0 = static_cast<int>(std::lround(image.u0 * kPage)),
        y0 = static_cast<int>(std::lround(image.v0 * kPage));
    // The block one texel wider on each side reads as the picture clamped to its edges.
    for (int y = -1; y <= kH; ++y) {
        for (int x = -1; x <= kW; ++x) {
            // With x or y at -1 this reads the padding, so the picture must lie at least one texel
            // away from the page's left and top edges.
            size_t at = (static_cast<size_t>(y0 + y) * kPage + static_cast<size_t>(x0 + x)) * 4;
            // The corner below the picture's left side, x = -1 and y = 2, clamps to texel 0, 1 and
            // must read 35.
            EXPECT_EQ(pixels[at], red(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1)))
                << "at " << x << "," << y;
        }
    }
}

TEST_F(InterfaceAtlasTest, TextsPicturesAndPlainQuadsOfACanvasAreDrawnInOneCall) {
    Open();
    AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    std::filesystem::path file = world.dataDir() / "blue.png";
    {
        // The surface is needed until the file is saved; the end of the block frees it. The red
        // fill of 0 is painted over with blue at once.
        Filled blue(8, 8, 0);
        SDL_FillRect(blue.surface, nullptr, SDL_MapRGBA(blue.surface->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(blue.surface, file.string().c_str()), 0) << IMG_GetError();
    }
    auto* canvasObject = world.scene().CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    // Adds one full-width strip, a fifth of the canvas high, starting at the given fraction from
    // the bottom. A null text makes a plain green quad, the word "icon" makes the picture, and
    // other text becomes a label.
    auto add = [&](const char* name, float bottom, const char* text) {
        auto* obj = world.scene().CreateObject(name, canvasObject);
        auto* rect = obj->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, bottom}, {1, bottom + 0.2f});
        // With no size delta the rectangle is exactly the area between its anchors.
        rect->SetSizeDelta({0, 0});
        if (text != nullptr && std::string(text) == "icon") {
            auto texture = std::make_shared<engine::Texture>(file, 8, 8);
            obj->AddComponent<engine::Image>()->sprite =
                std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 8, 8});
        } else if (text != nullptr) {
            auto* label = obj->AddComponent<engine::Text>();
            label->text = text;
            label->fontSize = 40;
        } else {
            obj->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
        }
    };
    // Five strips from 0.0 to 0.8 fill the canvas. Quads and labels alternate, so separate
    // textures for them would break the drawing into several calls.
    add("Panel", 0.0f, nullptr);
    add("Level", 0.2f, "LEVEL 3");
    add("Bar", 0.4f, nullptr);
    add("Coins", 0.6f, "120");
    add("Icon", 0.8f, "icon");

    RunFrames(2);

    EXPECT_EQ(runner->lastFrameCost().uiDrawCalls, 1);
    // Rows are counted from the top here: height - 5 lies in the lowest strip, and height / 10 is
    // the middle of the topmost one, where the picture is.
    EXPECT_EQ(At(width / 2, height - 5).g, 255) << "the lowest panel is drawn";
    Pixel icon = At(width / 2, height / 10);
    EXPECT_EQ(icon.b, 255) << "the picture is drawn from its place in the atlas";
    EXPECT_EQ(icon.r, 0);
}

}  // namespace
}  // namespace desktoptest

#endif  // GRIDEATER_HAS_DESKTOP
