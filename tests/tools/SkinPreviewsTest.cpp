// The shop's skin previews: read from the game's own data, composited on a transparent background,
// and committed for every skin of the catalogue.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "EaterSkins.h"
#include "PreviewCompositor.h"
#include "support/Harness.h"

namespace {

using skinpreviews::EaterSkins;
using skinpreviews::PreviewCompositor;
using skinpreviews::RgbaImage;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so the fault first shows in whatever parses the text.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A minimal scene in which the parts are found through references: the GameManager's "player"
// names the eater, and the eater's "center" path leads to the child that holds the core. Both skin
// lists are indexed by skinId, so id 1 means Meshes/Star with Textures/Skin1.
const char* kScene = R"({"objects": [
  {"name": "Player", "components": [
     {"type": "MeshRenderer", "mesh": "Meshes/Torus", "sharedMaterial": "Materials/Eater"},
     {"type": "Player", "center": "Player/Core"}],
   "children": [{"name": "Core", "transform": {"scale": [0.2, 0.2, 0.3]},
                 "components": [{"type": "MeshRenderer", "mesh": "Meshes/Sphere", "sharedMaterial": "Materials/Core"}]}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "player": "Player",
     "meshSkins": ["Meshes/Torus", "Meshes/Star"], "texSkins": ["Textures/Skin0", "Textures/Skin1"]}]}
]})";

// The catalogue lists id 1 before id 0, so the results must follow catalogue order while the mesh
// and texture are looked up by id: skins[0] is the star, skins[1] the torus.
TEST(SkinPreviewsTest, EachCatalogueIdGetsTheBoardsMeshAndTextureAndTheEatersCore) {
    std::string error;
    auto skins = EaterSkins::Read(kScene, "Game.json", R"({"GridData": [{"skinId": 1}, {"skinId": 0}]})",
                                  "SkinData.json", error);
    // Stops the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(skins.has_value()) << error;
    ASSERT_EQ(skins->skins.size(), 2u);
    EXPECT_EQ(skins->skins[0].skinId, 1);
    EXPECT_EQ(skins->skins[0].mesh, "Meshes/Star");
    EXPECT_EQ(skins->skins[0].texture, "Textures/Skin1");
    EXPECT_EQ(skins->skins[1].mesh, "Meshes/Torus");
    EXPECT_EQ(skins->material, "Materials/Eater");
    EXPECT_EQ(skins->coreMesh, "Meshes/Sphere");
    EXPECT_EQ(skins->coreMaterial, "Materials/Core");
    EXPECT_EQ(skins->coreScale, (engine::Vec3{0.2f, 0.2f, 0.3f}));
}

// Each case spoils one input and leaves the other usable, so the message must name the file at
// fault. Ids 2 and -1 lie just past either end of the two-entry skin lists.
TEST(SkinPreviewsTest, MissingPartsAreErrorsNamingTheFile) {
    const std::string noBoard = R"({"objects": [{"name": "Player"}]})";
    const std::string lostPlayer =
        R"({"objects": [{"name": "B", "components": [{"type": "GameManager", "player": "Eater"}]}]})";
    struct Case {
        // expected is only the start of the message, since the rest may carry details such as the
        // parser's own text.
        std::string scene, catalogue, expected;
    } cases[] = {
        {kScene, R"({"GridData": [{"skinId": 2}]})", "SkinData.json: skin 2 has no entry"},
        {kScene, R"({"GridData": [{"skinId": -1}]})", "SkinData.json: skin -1 has no entry"},
        {kScene, R"({"GridData": [{"coin": 5}]})", "SkinData.json: a skin without an integer \"skinId\""},
        {kScene, "{\"GridData\": [", "SkinData.json: "},
        {noBoard, R"({"GridData": []})", "Game.json: no GameManager"},
        {lostPlayer, R"({"GridData": []})", "Game.json: the board's \"player\" (\"Eater\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string error;
        EXPECT_FALSE(EaterSkins::Read(c.scene, "Game.json", c.catalogue, "SkinData.json", error).has_value());
        // rfind with position 0 can match only at the beginning, which makes this a prefix test.
        // The truncated JSON case relies on it, as it fixes nothing beyond the file name.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// The same shape over black and over white differs only where the background shows through, so the
// difference gives the coverage. Dividing the colour over black by that coverage restores the
// shape's own colour.
TEST(SkinPreviewsTest, TwoBackgroundsGiveCoverageAndTheShapesOwnColourAtItsEdges) {
    // 4 x 2 drawn at twice the size: a fully covered orange pixel, then one whose 2 x 2 box is
    // half orange and half background.
    RgbaImage black(4, 2), white(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Columns 0 to 2 are covered and column 3 is background, so the second 2 x 2 box
            // (columns 2 and 3) is exactly half covered.
            const bool covered = x < 3;
            uint8_t* b = black.at(x, y);
            uint8_t* w = white.at(x, y);
            const uint8_t shape[3] = {240, 120, 0};
            for (int c = 0; c < 3; ++c) {
                b[c] = covered ? shape[c] : 0;
                w[c] = covered ? shape[c] : 255;
            }
            b[3] = w[3] = 255;
        }
    }
    RgbaImage out = PreviewCompositor::FromTwoBackgrounds(black, white, 2);
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 1);
    EXPECT_EQ(out.at(0, 0)[3], 255);
    // Half of 255 is 127.5, expected here as 128. The red over black averages (240 + 0) / 2 = 120,
    // and 120 / 0.5 gives back 240.
    EXPECT_EQ(out.at(1, 0)[3], 128);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(out.at(x, 0)[0], 240) << "pixel " << x << " keeps the shape's colour, not a darker blend";
        EXPECT_EQ(out.at(x, 0)[1], 120) << "pixel " << x;
        EXPECT_EQ(out.at(x, 0)[2], 0) << "pixel " << x;
    }
}

// The square fills x 10 to 29 and y 10 to 19. Moved down by 6, its shadow covers y 16 to 25 before
// blurring, so row 23 lies in the shadow but outside the square.
TEST(SkinPreviewsTest, ShadowFallsBelowTheShapeAndLeavesItUntouched) {
    RgbaImage square(40, 40);
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 30; ++x) {
            uint8_t* p = square.at(x, y);
            p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 255;
        }
    }
    // Only the blur and the offset are set; the expectations below also depend on the defaults of
    // the other fields.
    PreviewCompositor::Shadow shadow;
    shadow.blurRadius = 2;
    shadow.offset = {0, 6};
    RgbaImage out = PreviewCompositor::WithShadow(square, shadow);
    EXPECT_EQ(std::vector<uint8_t>(out.at(15, 15), out.at(15, 15) + 4),
              (std::vector<uint8_t>{200, 100, 50, 255}));
    EXPECT_GT(out.at(20, 23)[3], 60) << "under the shape";
    EXPECT_EQ(out.at(20, 23)[0], 0) << "a black shadow";
    // Row 4 is 12 rows above the shifted shadow's top and column 2 is 8 left of its edge, both
    // well past a blur radius of 2.
    EXPECT_EQ(out.at(20, 4)[3], 0) << "nothing above it";
    EXPECT_EQ(out.at(2, 15)[3], 0) << "nor far beside it";
}

// Every skin the shop can list has its preview, square, with a see-through background around an
// opaque shape.
TEST(SkinPreviewsTest, EveryCatalogueSkinHasATransparentPreview) {
    const auto resources = test::SourceDir() / "resources";
    std::string error;
    auto skins =
        EaterSkins::Read(ReadFile(resources / "Scenes" / "Game.json"), "Game.json",
                         ReadFile(resources / "StreamingAssets" / "SkinData.json"), "SkinData.json", error);
    ASSERT_TRUE(skins.has_value()) << error;
    // An empty catalogue would let the loop below pass without checking a single file.
    ASSERT_FALSE(skins->skins.empty());
    for (const auto& skin : skins->skins) {
        const auto file = resources / "UI" / "UISkin" / "Skin" / (std::to_string(skin.skinId) + ".png");
        SCOPED_TRACE(file.string());
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // On little-endian machines this format lays the bytes out as R, G, B, A, which is why
        // alphaAt reads byte 3 of each pixel.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        // The conversion makes a separate surface, so the loaded one is released before the
        // assertion that could leave the test.
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, 200);
        EXPECT_EQ(rgba->h, 200);
        auto alphaAt = [&](int x, int y) {
            // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
            return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        };
        EXPECT_EQ(alphaAt(0, 0), 0);
        EXPECT_EQ(alphaAt(199, 0), 0);
        EXPECT_EQ(alphaAt(0, 199), 0);
        EXPECT_EQ(alphaAt(100, 96), 255) << "the eater fills the middle";
        SDL_FreeSurface(rgba);
    }
}

}  // namespace
