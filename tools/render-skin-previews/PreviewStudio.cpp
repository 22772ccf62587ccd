/*
 * Renders one skin of the eater to a small transparent picture with a soft shadow. Open makes the
 * window, the platform, the resource cache and the scene renderer, and has to succeed before
 * Render, which draws through that renderer. Render builds a fresh scene per call, fits the eater
 * to the frame by measuring its projected vertices, draws it over black and over white, and hands
 * both frames to PreviewCompositor. The window, at size times supersample pixels, and the light
 * are set once and shared by later renders.
 */
#include "PreviewStudio.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "PreviewCompositor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/GpuResourceCache.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/ScreenshotWriter.h"
#include "platform/desktop/SdlWindow.h"

namespace skinpreviews {

namespace {

// Together with the distance this sets the visible area: 2 * 12 * tan(10°), about 4.2 world units
// across the square frame at the origin.
constexpr float kFieldOfView = 20;  // narrow, so the shape is hardly distorted
constexpr float kCameraDistance = 12;

/// Light from the upper left, in front: the face catches it, the side wall turned away shades.
platform::SceneLight StudioLight() {
    platform::SceneLight light;
    // The camera stands at negative z, so the negative z here puts the light on the viewer's side.
    light.toLight = engine::Vec3{-0.45f, 0.7f, -0.55f}.Normalized();
    light.color = {0.78f, 0.76f, 0.72f, 1};
    light.ambient = {0.4f, 0.42f, 0.48f, 1};
    light.rim = 0.3f;
    return light;
}

struct ScreenBox {
    // Starts inside out, so the first point replaces both corners. With no points the extent stays
    // negative, which the fitting loop takes as nothing to frame.
    engine::Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    engine::Vec2 centre() const { return (min + max) * 0.5f; }
    // The longer side, so a wide or a tall shape fits the square picture either way.
    float extent() const { return std::max(max.x - min.x, max.y - min.y); }
};

// Projects each vertex rather than a bounding box, so the turn and the perspective are both in the
// result. Each renderer needs its mesh set.
ScreenBox BoxOnScreen(const engine::Camera& camera, const std::vector<engine::MeshRenderer*>& renderers) {
    ScreenBox box;
    for (const engine::MeshRenderer* renderer : renderers) {
        const engine::Mat4 model = renderer->transform().localToWorldMatrix();
        for (const engine::Vec3& p : renderer->mesh->positions()) {
            const engine::Vec3 s = camera.WorldToScreenPoint(model.TransformPoint(p));
            box.min = {std::min(box.min.x, s.x), std::min(box.min.y, s.y)};
            box.max = {std::max(box.max.x, s.x), std::max(box.max.y, s.y)};
        }
    }
    return box;
}

}  // namespace

// Members are destroyed in reverse order, so the window outlives the platform that points to it,
// and the cache outlives the renderer built on it.
struct PreviewStudio::Parts {
    platform::SdlWindow window;
    std::unique_ptr<platform::DesktopPlatform> platform;
    std::unique_ptr<platform::GpuResourceCache> resources;
    std::unique_ptr<platform::SceneRenderer> renderer;
};

PreviewStudio::PreviewStudio(Look look) : look_(look), parts_(std::make_unique<Parts>()) {}

PreviewStudio::~PreviewStudio() {
    // The platform is null when Open failed early or never ran, and another platform may have
    // become current since; only this studio's own is withdrawn.
    if (parts_->platform && engine::Platform::HasCurrent() &&
        &engine::Platform::Current() == parts_->platform.get()) {
        engine::Platform::SetCurrent(nullptr);
    }
    // GPU copies go before the context does.
    parts_->renderer.reset();
    parts_->resources.reset();
}

bool PreviewStudio::Open() {
    const int pixels = look_.size * look_.supersample;
    if (!parts_->window.Open("skin previews", pixels, pixels, false)) {
        return false;
    }
    // The drawable can differ from the requested size, for example on a high-density display,
    // while Render draws and reads back exactly this many pixels.
    if (parts_->window.drawableWidth() != pixels || parts_->window.drawableHeight() != pixels) {
        engine::Log::Error("the preview window is " + std::to_string(parts_->window.drawableWidth()) + " x " +
                           std::to_string(parts_->window.drawableHeight()) + " pixels, not " +
                           std::to_string(pixels) + " x " + std::to_string(pixels));
        return false;
    }
    parts_->platform =
        std::make_unique<platform::DesktopPlatform>(&parts_->window, std::filesystem::temp_directory_path(),
                                                    engine::Resources::Root() / "StreamingAssets");
    engine::Platform::SetCurrent(parts_->platform.get());
    parts_->resources = std::make_unique<platform::GpuResourceCache>();
    parts_->renderer = std::make_unique<platform::SceneRenderer>(*parts_->resources);
    if (!parts_->renderer->Build()) {
        return false;
    }
    parts_->renderer->light() = StudioLight();
    return true;
}

std::optional<RgbaImage> PreviewStudio::Render(const EaterSkins& eater, const EaterSkins::Skin& skin) {
    auto mesh = engine::Resources::Load<engine::Mesh>(skin.mesh);
    auto texture = engine::Resources::Load<engine::Texture>(skin.texture);
    auto material = engine::Resources::Load<engine::Material>(eater.material);
    // The log names the first of mesh, texture and material that is missing, in that order.
    if (!mesh || !texture || !material) {
        engine::Log::Error("skin " + std::to_string(skin.skinId) + ": cannot load " +
                           (!mesh      ? skin.mesh
                            : !texture ? skin.texture
                                       : eater.material));
        return std::nullopt;
    }
    engine::Scene scene;
    scene.MakeActive();

    auto* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -kCameraDistance});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;

    // The eater as the board dresses it: its shared material, this skin's mesh and texture.
    auto* body = scene.CreateObject("Eater");
    body->transform().SetEulerAngles(look_.turn);
    auto* bodyRenderer = body->AddComponent<engine::MeshRenderer>();
    bodyRenderer->mesh = mesh;
    bodyRenderer->sharedMaterial = material;
    bodyRenderer->material()->mainTexture = texture;
    std::vector<engine::MeshRenderer*> renderers{bodyRenderer};

    // The core is optional: with no path or no loaded mesh the eater is drawn without it.
    auto coreMesh = eater.coreMesh.empty() ? nullptr : engine::Resources::Load<engine::Mesh>(eater.coreMesh);
    if (coreMesh) {
        // As a child of the body it follows the turn, scale and shift applied below, and being in
        // the renderer list it counts towards the outline.
        auto* core = scene.CreateObject("Core", body);
        core->transform().SetLocalScale(eater.coreScale);
        auto* coreRenderer = core->AddComponent<engine::MeshRenderer>();
        coreRenderer->mesh = coreMesh;
        coreRenderer->sharedMaterial = engine::Resources::Load<engine::Material>(eater.coreMaterial);
        renderers.push_back(coreRenderer);
    }

    // Scale and slide the eater until its outline fills the picture less the margins; a few
    // rounds settle the foreshortening.
    const float pixels = static_cast<float>(look_.size * look_.supersample);
    // With the default look: 800 pixels, less 10% on each side, leaves 640 for the longer side.
    const float wanted = pixels * (1 - 2 * look_.margin);
    // The lift is in final pixels, hence the factor: 4 * 4 raises the default aim from 400 to 416.
    const engine::Vec2 aim{pixels * 0.5f,
                           pixels * 0.5f + look_.liftPixels * static_cast<float>(look_.supersample)};
    for (int round = 0; round < 4; ++round) {
        const ScreenBox box = BoxOnScreen(*camera, renderers);
        // Nothing to measure; this also keeps the division below from dividing by zero.
        if (box.extent() <= 0) {
            break;
        }
        // An outline 400 pixels long with 640 wanted grows by 1.6. Under perspective the result is
        // only near 640, so the next round corrects the rest.
        body->transform().SetLocalScale(body->transform().localScale() * (wanted / box.extent()));
        // Measured again because scaling works about the body's origin, which need not be the
        // centre of its outline.
        const ScreenBox scaled = BoxOnScreen(*camera, renderers);
        const float z = body->transform().position().z;
        // Both screen points are taken to the plane at the body's depth, so their difference is
        // the world shift that brings the outline's centre to the aim.
        auto from = camera->ScreenToPlane(scaled.centre(), z);
        auto to = camera->ScreenToPlane(aim, z);
        if (from && to) {
            body->transform().SetPosition(body->transform().position() + (*to - *from));
        }
    }

    const int size = look_.size * look_.supersample;
    RgbaImage overBlack(size, size), overWhite(size, size);
    // Only the background may differ between the two draws, since the compositor reads coverage
    // from their difference: a pixel alike in both is solid, one that goes from black to white is
    // empty. Each frame is read back before the next draw replaces it.
    for (auto [background, target] : {std::pair{engine::Color{0, 0, 0, 1}, &overBlack},
                                      std::pair{engine::Color{1, 1, 1, 1}, &overWhite}}) {
        camera->backgroundColor = background;
        parts_->renderer->Draw(scene, size, size);
        target->pixels = platform::ReadFramebuffer(size, size);
    }
    RgbaImage picture = PreviewCompositor::FromTwoBackgrounds(overBlack, overWhite, look_.supersample);
    // The shadow comes after the reduction because its blur and offset are in pixels of the final
    // picture.
    return PreviewCompositor::WithShadow(picture, PreviewCompositor::Shadow{});
}

}  // namespace skinpreviews
