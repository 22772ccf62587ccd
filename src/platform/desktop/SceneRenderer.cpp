/*
 * Draws the 3D part of a frame: it clears the target, groups the mesh renderers into instanced
 * batches, draws those, and puts the particles on top in a single call. CollectBatches fills
 * batches_ and DrawBatches reads it in key order, so they must run in that sequence. The meshes
 * and textures belong to the resource cache; the batches hold only plain pointers to them,
 * gathered anew for each frame.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "platform/desktop/GlStateCache.h"
#include "platform/desktop/ParticleBillboards.h"

namespace platform {

namespace {

MeshInstance InstanceOf(const engine::Transform& transform, engine::Color color) {
    MeshInstance instance;
    std::memcpy(instance.model, transform.localToWorldMatrix().m, sizeof(instance.model));
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    return instance;
}

/// The live components of a type, from the scene's registry rather than a walk of the tree.
template <class T>
const std::vector<T*>& LiveOf(engine::Scene& scene) {
    return scene.Registry<T>().items();
}

// Elements 12 to 14 hold the translation, so this measures to the mesh's origin, not to its
// nearest point. The squared distance sorts the same way without a square root.
float DistanceSquared(const MeshInstance& instance, engine::Vec3 eye) {
    float dx = instance.model[12] - eye.x, dy = instance.model[13] - eye.y, dz = instance.model[14] - eye.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

bool SceneRenderer::Build() {
    return lit_.Build() && billboards_.Build();
}

ScenePassStats SceneRenderer::Draw(engine::Scene& scene, int width, int height) {
    ScenePassStats stats;
    GlStateCache& gl = GlStateCache::Current();
    gl.Viewport(width, height);
    // glClear obeys the depth mask, and a transparent batch in the previous frame leaves it off;
    // without this the old depth values would survive.
    gl.DepthMask(true);
    engine::Camera* camera = engine::Camera::main();
    engine::Color background =
        camera != nullptr ? camera->backgroundColor : engine::Color{0.08f, 0.09f, 0.12f, 1};
    gl.ClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera == nullptr) {
        return stats;
    }
    // The view matrix stands on the right, so it applies to a point first and the projection
    // second.
    engine::Mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    CollectBatches(scene);
    for (const auto& [key, batch] : batches_) {
        stats.instances += static_cast<int>(batch.instances.size());
    }
    stats.drawCalls = DrawBatches(*camera, viewProjection);
    stats.drawCalls += DrawParticles(scene, *camera, viewProjection, stats.particles);
    return stats;
}

void SceneRenderer::CollectBatches(engine::Scene& scene) {
    // Old keys may point to meshes or textures the cache has since dropped. They are only compared
    // here, not followed.
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
    }
    for (engine::MeshRenderer* renderer : LiveOf<engine::MeshRenderer>(scene)) {
        const auto& material = renderer->drawMaterial();
        GpuMesh* mesh = resources_.MeshFor(renderer->mesh);
        if (mesh == nullptr) {
            continue;
        }
        // A renderer without a material is drawn in white, with the white texture and shader 0.
        engine::Color color = material ? material->color : engine::Color::White();
        const GpuTexture& texture =
            resources_.TextureFor(material ? material->mainTexture : nullptr, GpuTexture::Use::Scene);
        int shader = material ? static_cast<int>(material->shader) : 0;
        // An alpha of 0.5 moves the instance to the transparent group, while 0.9995 still counts
        // as opaque. One mesh can thus be in two batches in the same frame.
        if (color.a < 0.999f && shader != static_cast<int>(engine::Material::Shader::Transparent)) {
            // A fade tween on a lit material must still fade.
            shader = static_cast<int>(engine::Material::Shader::Transparent);
        }
        batches_[BatchKey{shader, mesh, &texture}].instances.push_back(
            InstanceOf(renderer->transform(), color));
    }
    // A batch nobody filled this frame has to go before drawing: it would cost an empty draw call,
    // and its pointers may no longer be valid.
    std::erase_if(batches_, [](const auto& item) { return item.second.instances.empty(); });
}

int SceneRenderer::DrawBatches(const engine::Camera& camera, const engine::Mat4& viewProjection) {
    engine::Vec3 eye = camera.transform().position();
    lit_.Begin(viewProjection, eye, light_);
    // No light colour, no rim and full ambient let the same program serve the unlit shader.
    SceneLight unlit;
    unlit.color = {0, 0, 0, 1};
    unlit.ambient = {1, 1, 1, 1};
    unlit.rim = 0;
    // The map sorts by shader first, so state changes only where the shader does; -1 makes the
    // first batch set its own.
    int current = -1;
    int calls = 0;
    for (auto& [key, batch] : batches_) {
        auto [shader, mesh, texture] = key;
        if (shader != current) {
            bool isUnlit = shader == static_cast<int>(engine::Material::Shader::Unlit);
            lit_.Begin(viewProjection, eye, isUnlit ? unlit : light_);
            // Has to follow Begin, which switches blending off again.
            lit_.SetBlending(shader == static_cast<int>(engine::Material::Shader::Transparent));
            current = shader;
        }
        if (shader == static_cast<int>(engine::Material::Shader::Transparent)) {
            // Farthest first, so nearer surfaces blend over those behind: squared distances 4, 25,
            // 9 become 25, 9, 4. The order holds within this batch only.
            std::sort(batch.instances.begin(), batch.instances.end(), [&](const auto& a, const auto& b) {
                return DistanceSquared(a, eye) > DistanceSquared(b, eye);
            });
        }
        lit_.Draw(*mesh, *texture, batch.instances);
        ++calls;
    }
    return calls;
}

int SceneRenderer::DrawParticles(engine::Scene& scene, const engine::Camera& camera,
                                 const engine::Mat4& viewProjection, int& particles) {
    billboardScratch_.clear();
    for (engine::ParticleSystem* system : LiveOf<engine::ParticleSystem>(scene)) {
        // The interface pass draws those of its canvases, over the graphics before them.
        if (system->particleCount() > 0 && CanvasOf(*system) == nullptr) {
            AppendBillboards(*system, billboardScratch_);
        }
    }
    // Set before the early return, so a scene without particles reports zero.
    particles = static_cast<int>(billboardScratch_.size());
    if (billboardScratch_.empty()) {
        return 0;
    }
    // The camera's own right and up axes in world space span each square, which keeps it facing
    // the viewer.
    engine::Quat rotation = camera.transform().rotation();
    billboards_.Draw(billboardScratch_, viewProjection, rotation * engine::Vec3{1, 0, 0},
                     rotation * engine::Vec3{0, 1, 0});
    return 1;
}

}  // namespace platform
