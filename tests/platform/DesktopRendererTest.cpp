// Only a build with the desktop platform has these.
#ifdef GRIDEATER_HAS_DESKTOP

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/DesktopFixture.h"

namespace desktoptest {
namespace {

using engine::Color;
using engine::MeshFactory;
using engine::Vec3;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DesktopRendererTest : public DesktopFixture {};

TEST_F(DesktopRendererTest, ThousandsOfCubesAreOneInstancedCallPerMeshAndShader) {
    Open();
    AddCamera({0, 0, -60}, {0, 0, 0}, {0.1f, 0.1f, 0.1f, 1});
    auto cube = MeshFactory::Cube();
    // Lays the cubes out in 40 rows of 50, with x from -25 to 24 and y from -20 to 19. All share
    // one mesh and alternate between two colours, so a colour must travel with the instance and
    // not split the batch.
    for (int i = 0; i < 2000; ++i) {
        Color color = i % 2 == 0 ? Color{1, 1, 1, 1} : Color{0.9f, 0.2f, 0.2f, 1};
        AddMesh("Cube", cube, {static_cast<float>(i % 50) - 25, static_cast<float>(i / 50) - 20, 0}, color,
                0.8f);
    }
    AddMesh("Eater", MeshFactory::Torus(), {0, 0, -1}, {0.2f, 0.7f, 1, 1}, 3);
    AddMesh("Ghost", cube, {0, 0, -2}, {1, 1, 1, 0.5f});  // transparent: a batch of its own
    // An inactive object and a disabled renderer must add neither a call nor an instance.
    AddMesh("Hidden", cube, {0, 0, -2}, {1, 1, 1, 1})->sceneObject().SetActive(false);
    AddMesh("Disabled", cube, {0, 0, -2}, {1, 1, 1, 1})->SetEnabled(false);

    RunFrames(2);

    // One call each for the opaque cubes, the torus and the transparent cube. The instances are
    // 2000 + 1 + 1 = 2002.
    EXPECT_EQ(runner->lastFrameCost().sceneDrawCalls, 3);
    EXPECT_EQ(runner->lastFrameCost().instances, 2002);
}

TEST_F(DesktopRendererTest, CubesThatMoveOrChangeColourAreDrawnAsTheyAreNowAndStillOnesStay) {
    Open();
    AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    auto cube = MeshFactory::Cube();
    AddMesh("Still", cube, {0, 3, 0}, {1, 1, 1, 1}, 1.5f);
    auto* moving = AddMesh("Moving", cube, {-2, -3, 0}, {1, 0, 0, 1}, 1.5f);
    RunFrames(3);
    auto pixelAt = [&](Vec3 world) {
        Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
        // WorldToScreenPoint counts y from the bottom and At counts rows from the top, so y is
        // flipped: in a picture 480 high, y = 0 is row 479.
        return At(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y));
    };
    ASSERT_GT(pixelAt({-2, -3, 0}).r, 100);

    // Same instance count, other place and colour: the instance buffer must be sent again.
    moving->transform().SetPosition({2, -3, 0});
    moving->material()->color = {0, 0, 1, 1};
    RunFrames(2);

    // The background is black, so any red left here would come from the cube's earlier position.
    EXPECT_EQ(pixelAt({-2, -3, 0}).r, 0) << "the cube left its old place";
    Pixel now = pixelAt({2, -3, 0});
    EXPECT_GT(now.b, 100);
    EXPECT_LT(now.r, 30);
    EXPECT_GT(pixelAt({0, 3, 0}).g, 100) << "the still cube is still drawn";
}

TEST_F(DesktopRendererTest, MainCameraShowsALitCubeWithShadedFacesOverItsBackground) {
    Open();
    AddCamera({0, 0, -10}, {0, 0, 0}, {0.2f, 0.4f, 0.8f, 1});
    auto* cube = AddMesh("Cube", MeshFactory::Cube(), {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 3);
    // Turned about two axes so that three faces are in view, each at its own angle to the light.
    cube->transform().SetEulerAngles({30, 45, 0});

    RunFrames(1);

    Pixel corner = At(2, 2);
    // The background reaches the frame unlit: 0.2, 0.4 and 0.8 times 255 are 51, 102 and 204.
    EXPECT_NEAR(corner.r, 51, 1);
    EXPECT_NEAR(corner.g, 102, 1);
    EXPECT_NEAR(corner.b, 204, 1);
    Pixel centre = At(width / 2, height / 2);
    EXPECT_GT(centre.r, 2 * centre.g) << "the middle of the picture shows the red cube";
    // Three faces turned differently to the light: clearly different brightness.
    int darkest = 255, brightest = 0;
    for (int y = height / 2 - 60; y < height / 2 + 60; ++y) {
        for (int x = width / 2 - 60; x < width / 2 + 60; ++x) {
            Pixel p = At(x, y);
            // Keeps only the cube's pixels. The background's blue of 204 would need a red above
            // 418 to pass, which no pixel has.
            if (p.r > 2 * p.b + 10) {
                darkest = std::min(darkest, p.r);
                brightest = std::max(brightest, p.r);
            }
        }
    }
    EXPECT_GT(brightest - darkest, 40);
}

TEST_F(DesktopRendererTest, InterfaceDrawsColouredImagesAndTextOverTheScene) {
    Open();
    AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    auto* canvasObject = world.scene().CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* panel = world.scene().CreateObject("Panel", canvasObject);
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->SetAnchors({0, 0}, {1, 0.5f});
    // With no size added to the anchors, the panel covers exactly the lower half of the canvas.
    panelRect->SetSizeDelta({0, 0});
    panel->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
    auto* label = world.scene().CreateObject("Label", canvasObject);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    // Both anchors sit at three quarters of the height, measured from the bottom. In the picture,
    // whose rows run from the top, that is a quarter of the way down, where the glyphs are counted
    // below.
    labelRect->SetAnchors({0, 0.75f}, {1, 0.75f});
    labelRect->SetSizeDelta({0, 200});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "HELLO";
    text->fontSize = 120;

    RunFrames(1);

    Pixel lowerHalf = At(width / 2, height * 3 / 4);
    EXPECT_EQ(lowerHalf.g, 255);
    EXPECT_EQ(lowerHalf.r, 0);
    int lit = 0;
    for (int y = height / 4 - 20; y < height / 4 + 20; ++y) {
        for (int x = 0; x < width; ++x) {
            lit += At(x, y).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200) << "the label's glyphs are drawn in white";
    EXPECT_EQ(At(width / 2, height / 2 - 10).r, 0) << "nothing between the label and the panel";
}

TEST_F(DesktopRendererTest, ParticlesOfACanvasDrawBetweenTheGraphicsAroundThemAndOthersUnderIt) {
    Open();
    auto* camera = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    // One large white particle standing still at `at`, from a system under `parent`.
    auto addSpark = [&](const char* name, engine::SceneObject* parent, Vec3 at) {
        auto* obj = world.scene().CreateObject(name, parent);
        obj->transform().SetPosition(at);
        auto* system = obj->AddComponent<engine::ParticleSystem>();
        system->burstCount = 1;
        // Without speed or gravity the particle stays where it was put, and a long life with equal
        // start and end colours keeps it white, so single pixels can be checked.
        system->startSpeed = system->startSpeedMin = 0;
        system->gravity = {0, 0, 0};
        system->startLifetime = 100;
        system->startSize = 1.5f;
        system->startColor = system->endColor = Color{1, 1, 1, 1};
        system->Play();
    };
    auto addImage = [&](const char* name, engine::SceneObject* parent, engine::Vec2 anchorMax, Color color) {
        auto* obj = world.scene().CreateObject(name, parent);
        auto* rect = obj->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, anchorMax);
        rect->SetSizeDelta({0, 0});
        obj->AddComponent<engine::Image>()->color = color;
    };
    auto* canvasObject = world.scene().CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* screen = world.scene().CreateObject("Screen", canvasObject);
    screen->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    addImage("Dim", screen, {1, 1}, {0, 0, 0, 0.6f});
    // Created after Dim and before Panel, because the order of the children decides what covers
    // what: these particles must draw over the first and under the second.
    auto* effects = world.scene().CreateObject("Effects", screen);
    const Vec3 overDim{0, 2, 0}, underPanel{0, -2, 0}, inScene{2, 2, 0};
    addSpark("OverDim", effects, overDim);
    addSpark("UnderPanel", effects, underPanel);
    addImage("Panel", screen, {1, 0.5f}, {0, 1, 0, 1});
    // Has no canvas above it, so it belongs to the 3D scene and the whole interface draws over it.
    addSpark("InScene", nullptr, inScene);

    RunFrames(2);

    auto pixelAt = [&](Vec3 world) {
        Vec3 p = camera->WorldToScreenPoint(world);
        return At(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y));
    };
    Pixel bright = pixelAt(overDim);
    EXPECT_GT(bright.r, 240) << "a screen's effect shows over its dimming";
    EXPECT_GT(bright.b, 240);
    Pixel covered = pixelAt(underPanel);
    EXPECT_EQ(covered.r, 0) << "a graphic after the effect covers it";
    EXPECT_EQ(covered.g, 255);
    Pixel dimmed = pixelAt(inScene);
    // The dimming is black at 0.6 opacity, which leaves 0.4 of the white particle: 0.4 times 255
    // is 102.
    EXPECT_NEAR(dimmed.r, 102, 3) << "a particle of the 3D scene stays under the interface";
}

TEST_F(DesktopRendererTest, APictureIsReadOnceForEveryTextureOfItsFileAndShownByEach) {
    Open();
    std::filesystem::path file = world.dataDir() / "red.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    auto* canvasObject = world.scene().CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    // Each screen that opens loads textures of its own for the pictures it shows.
    auto show = [&](const char* name, float left) {
        auto* obj = world.scene().CreateObject(name, canvasObject);
        auto* rect = obj->AddComponent<engine::RectTransform>();
        rect->SetAnchors({left, 0}, {left + 0.5f, 1});
        rect->SetSizeDelta({0, 0});
        // A new texture object on each call for the same file, so the upload can be shared only if
        // the renderer goes by the file and not by the object.
        auto texture = std::make_shared<engine::Texture>(file, 4, 4);
        obj->AddComponent<engine::Image>()->sprite =
            std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 4, 4});
    };
    show("Left", 0);
    RunFrames(1);
    // Added after a frame has been drawn, so the second texture turns up when the picture has
    // already been uploaded.
    show("Right", 0.5f);
    RunFrames(1);

    EXPECT_EQ(runner->pictureUploadCount(), 1);
    EXPECT_EQ(At(width / 4, height / 2).r, 255);
    EXPECT_EQ(At(width * 3 / 4, height / 2).r, 255);
    // Green at 0 tells the red picture from a plain white image, whose red would be 255 too.
    EXPECT_EQ(At(width * 3 / 4, height / 2).g, 0);
}

TEST_F(DesktopRendererTest, UnchangedTextIsRenderedOnceAndAgainOnlyWhenItChanges) {
    Open();
    auto* canvasObject = world.scene().CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* label = world.scene().CreateObject("Label", canvasObject);
    label->AddComponent<engine::RectTransform>()->SetSizeDelta({800, 200});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Knocked off 1";

    RunFrames(5);
    // The count runs on from the opening of the window: five frames of the same text cost one
    // rendering, and the changed digit below brings it to two, not to ten.
    EXPECT_EQ(runner->textRenderCount(), 1);

    text->text = "Knocked off 2";
    RunFrames(5);
    EXPECT_EQ(runner->textRenderCount(), 2);
}

}  // namespace
}  // namespace desktoptest

#endif  // GRIDEATER_HAS_DESKTOP
