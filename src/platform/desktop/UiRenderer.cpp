/*
 * Draws a scene's interface canvas by canvas, merging two ordered streams: the graphics' draw
 * items and the particle systems living in the same canvas tree. Draw first stores the screen
 * height and gathers the particle systems, since the later steps read both. DrawCanvas then walks
 * the items, queuing quads in the shared batch and ending it wherever particles must come between.
 * Images and texts are both reduced to four screen corners, trimmed as fractions of their
 * rectangle and flipped to the batch's top-left origin just before queuing.
 */
#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/desktop/GlStateCache.h"
#include "platform/desktop/GpuResourceCache.h"
#include "platform/desktop/ParticleBillboards.h"

namespace platform {

namespace {

using engine::Vec2;

/// A point of a quad given by its lower-left corner and its two edge vectors, at fractions (fx, fy).
Vec2 At(const std::array<Vec2, 4>& c, float fx, float fy) {
    // Corner 1 is lower right and corner 3 upper left, so a rotated or skewed quad keeps its
    // shape. Fractions outside 0 to 1 land beyond the quad.
    Vec2 ex = c[1] - c[0];
    Vec2 ey = c[3] - c[0];
    return c[0] + ex * fx + ey * fy;
}

std::array<Vec2, 4> SubQuad(const std::array<Vec2, 4>& c, float x0, float y0, float x1, float y1) {
    return {At(c, x0, y0), At(c, x1, y0), At(c, x1, y1), At(c, x0, y1)};
}

TextAlign HorizontalAlign(engine::TextAnchor anchor) {
    // Anchors count row by row from the upper left, three to a row: value 5 gives column 2 (right)
    // here and row 1 (middle) in VerticalPlace.
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return TextAlign::Left;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

/// 0 lower, 0.5 middle, 1 upper: where the text block sits between the bottom and top edges.
float VerticalPlace(engine::TextAnchor anchor) {
    int row = static_cast<int>(anchor) / 3;
    return row == 0 ? 1.0f : (row == 1 ? 0.5f : 0.0f);
}

/// Sibling indices from the root down to the object: comparing two of them orders objects as a
/// depth-first walk in sibling order meets them.
std::vector<int> TreePath(const engine::SceneObject& object) {
    std::vector<int> path;
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->parent()) {
        path.push_back(o->GetSiblingIndex());
    }
    // The walk climbs from the object to the root, but comparison must begin at the root. A
    // parent's path is a prefix of its child's and so sorts before it: {0, 2} comes before {0, 2,
    // 0}.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

int UiRenderer::Draw(engine::Scene& scene, int width, int height) {
    // ToBatchCorners flips y with this height, so it must be set before any quad is queued.
    height_ = height;
    GlStateCache::Current().Viewport(width, height);
    CollectCanvasParticles(scene);
    int calls = 0;
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases(scene)) {
        calls += DrawCanvas(*canvas, width, height);
    }
    return calls;
}

void UiRenderer::CollectCanvasParticles(engine::Scene& scene) {
    canvasParticles_.clear();
    for (engine::ParticleSystem* system : scene.Registry<engine::ParticleSystem>().items()) {
        // Empty systems are dropped here, which spares DrawCanvas their tree paths.
        if (system->particleCount() == 0) {
            continue;
        }
        if (engine::Canvas* canvas = CanvasOf(*system)) {
            canvasParticles_.push_back({canvas, system});
        }
    }
}

int UiRenderer::DrawCanvas(engine::Canvas& canvas, int width, int height) {
    // The path is built once per system, so sorting does not climb the tree again for each
    // comparison.
    struct Placed {
        std::vector<int> path;
        engine::ParticleSystem* system;
    };
    std::vector<Placed> systems;
    for (const CanvasParticles& entry : canvasParticles_) {
        if (entry.canvas == &canvas) {
            systems.push_back({TreePath(entry.system->sceneObject()), entry.system});
        }
    }
    std::sort(systems.begin(), systems.end(),
              [](const Placed& a, const Placed& b) { return a.path < b.path; });
    float scale = canvas.scaleFactor();
    int calls = 0;
    size_t nextSystem = 0;
    batch_.Begin(width, height);
    for (const engine::UIDrawItem& item : canvas.CollectDrawItems()) {
        // Once the systems are used up, the remaining items skip building their paths.
        if (nextSystem < systems.size()) {
            std::vector<int> itemPath = TreePath(item.graphic->sceneObject());
            billboardScratch_.clear();
            // Takes the systems that come before this graphic in tree order. With systems at {0,
            // 1} and {0, 3} and graphics at {0, 0} and {0, 2}, the first is drawn ahead of {0, 2}
            // and the second after the loop. A system on the graphic's own object has an equal
            // path, so it waits and is drawn over that graphic.
            for (; nextSystem < systems.size() && systems[nextSystem].path < itemPath; ++nextSystem) {
                AppendBillboards(*systems[nextSystem].system, billboardScratch_);
            }
            if (!billboardScratch_.empty()) {
                // The quads queued so far must reach the screen before the particles that cover
                // them, so the batch ends here and a new one begins afterwards.
                calls += batch_.End();
                calls += DrawParticles();
                batch_.Begin(width, height);
            }
        }
        switch (item.graphic->kind()) {
            case engine::GraphicKind::Text:
                DrawText(static_cast<engine::Text&>(*item.graphic), item, scale);
                break;
            case engine::GraphicKind::Image:
                DrawImage(static_cast<engine::Image&>(*item.graphic), item);
                break;
        }
    }
    calls += batch_.End();
    // The list may still hold billboards already drawn inside the loop; without clearing, they
    // would be drawn twice.
    billboardScratch_.clear();
    for (; nextSystem < systems.size(); ++nextSystem) {
        AppendBillboards(*systems[nextSystem].system, billboardScratch_);
    }
    return calls + DrawParticles();
}

int UiRenderer::DrawParticles() {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the particles are left out and add nothing to the count.
    if (camera == nullptr || billboardScratch_.empty()) {
        return 0;
    }
    engine::Mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    engine::Quat rotation = camera->transform().rotation();
    // The camera's own right and up directions span each billboard, so it faces the viewer.
    particles_.Draw(billboardScratch_, viewProjection, rotation * engine::Vec3{1, 0, 0},
                    rotation * engine::Vec3{0, 1, 0});
    return 1;
}

void UiRenderer::DrawImage(engine::Image& image, const engine::UIDrawItem& item) {
    if (item.color.a <= 0.0f) {
        return;
    }
    std::array<Vec2, 4> corners = item.screenCorners;
    if (image.sprite && image.preserveAspect) {
        engine::Rect full = image.rectTransform()->rect();
        engine::Rect shown = image.drawRect();
        // Turns the drawn rectangle into fractions of the full one: full x -100 and width 200 with
        // shown x -50 and width 100 gives 0.25 to 0.75. An empty rectangle would divide by zero,
        // so it keeps its corners.
        if (full.width > 0 && full.height > 0) {
            corners = SubQuad(corners, (shown.x - full.x) / full.width, (shown.y - full.y) / full.height,
                              (shown.xMax() - full.x) / full.width, (shown.yMax() - full.y) / full.height);
        }
    }
    const float color[4] = {item.color.r, item.color.g, item.color.b, item.color.a};
    auto quad = ToBatchCorners(corners);
    if (!image.sprite) {
        // From the text atlas: plain quads among texts stay in the texts' draw call.
        AtlasImage white = resources_.atlas().White();
        batch_.AddQuad(*white.page, quad.data(), color, white.u0, white.v0, white.u1, white.v1);
        return;
    }
    const AtlasImage& place = resources_.ImageFor(image.sprite->texture(), GpuTexture::Use::Interface);
    // With no atlas page for the texture, the image becomes a plain quad in its tint.
    if (!place.page) {
        AtlasImage white = resources_.atlas().White();
        batch_.AddQuad(*white.page, quad.data(), color, white.u0, white.v0, white.u1, white.v1);
        return;
    }
    engine::Rect uv = image.sprite->uvRect();
    // Sprite rectangles count from the texture's lower edge; uploaded rows start at the top.
    auto u = [&](float at) { return place.u0 + (place.u1 - place.u0) * at; };
    auto v = [&](float at) { return place.v0 + (place.v1 - place.v0) * at; };
    // The upper edge goes first, to match the quad's corner order: a sprite spanning y 0.25 to 0.5
    // gets v 0.5 at the top and 0.75 at the bottom.
    batch_.AddQuad(*place.page, quad.data(), color, u(uv.x), v(1.0f - uv.yMax()), u(uv.xMax()),
                   v(1.0f - uv.y));
}

void UiRenderer::DrawText(engine::Text& text, const engine::UIDrawItem& item, float scaleFactor) {
    if (item.color.a <= 0.0f || text.text.empty()) {
        return;
    }
    // Rendered at the canvas scale only: a scale tween on the label stretches the cached
    // texture instead of rendering the string again every frame.
    int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scaleFactor)));
    TextAlign align = HorizontalAlign(text.alignment);
    TextCache* cache = fonts_.For(text.font, text.fontStyle == engine::FontStyle::Bold);
    const AtlasImage* image = cache != nullptr ? cache->Get(text.text, pixelSize, 0, align) : nullptr;
    if (image == nullptr) {
        return;
    }
    const auto& c = item.screenCorners;
    float rectWidthPx = (c[1] - c[0]).Length();
    float rectHeightPx = (c[3] - c[0]).Length();
    float layoutWidth = text.rectTransform()->rect().width * scaleFactor;
    // How far the element is stretched beyond the canvas scale: a layout width of 200 at scale 1.5
    // is 300 pixels, so 330 on screen gives 1.1. Layouts of half a pixel or less count as
    // unstretched.
    float elementScale = layoutWidth > 0.5f ? rectWidthPx / layoutWidth : 1.0f;
    // Both lengths are divisors below.
    if (rectWidthPx <= 0.0f || rectHeightPx <= 0.0f) {
        return;
    }
    float w = static_cast<float>(image->width) * elementScale / rectWidthPx;
    float h = static_cast<float>(image->height) * elementScale / rectHeightPx;
    // Text wider than its rectangle is not shrunk: centred with w = 1.2, x0 is -0.1 and it
    // overhangs equally on both sides.
    float x0 = align == TextAlign::Left ? 0.0f : (align == TextAlign::Right ? 1.0f - w : (1.0f - w) * 0.5f);
    float y0 = (1.0f - h) * VerticalPlace(text.alignment);
    std::array<Vec2, 4> box = SubQuad(c, x0, y0, x0 + w, y0 + h);
    bool axisAligned = std::fabs(c[1].y - c[0].y) < 0.01f && std::fabs(elementScale - 1.0f) < 0.001f;
    // One shift moves all four corners, so the size stays as rendered: a lower-left corner at
    // (10.4, 20.7) moves by (-0.4, 0.3).
    if (axisAligned) {
        // Whole pixels keep unscaled glyphs sharp.
        Vec2 snap{std::round(box[0].x) - box[0].x, std::round(box[0].y) - box[0].y};
        for (auto& corner : box) {
            corner += snap;
        }
    }
    const float color[4] = {item.color.r, item.color.g, item.color.b, item.color.a};
    auto quad = ToBatchCorners(box);
    batch_.AddQuad(*image->page, quad.data(), color, image->u0, image->v0, image->u1, image->v1);
}

std::array<UiPoint, 4> UiRenderer::ToBatchCorners(const std::array<Vec2, 4>& c) const {
    // At height 1920, y 100 from the bottom becomes 1820 from the top.
    auto flip = [&](Vec2 p) { return UiPoint{p.x, static_cast<float>(height_) - p.y}; };
    return {flip(c[3]), flip(c[2]), flip(c[1]), flip(c[0])};
}

}  // namespace platform
