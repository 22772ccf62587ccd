/*
 * Keeps live renderers listed in their scene, hands out each object's private material and makes
 * cloning cheap. Enabling adds the component to the scene's registry and disabling takes it out.
 * Cloning goes through CopyFieldsFrom or the reflected field list, and both copy the own material
 * through the same FieldTraits, so a clone never shares it.
 */
#include "engine/render/MeshRenderer.h"

#include <typeinfo>

#include "engine/core/BlockPool.h"
#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// The own material is no template value: templates never write it, dumps show null, and a
/// clone gets a copy of its own.
template <>
struct FieldTraits<MeshRenderer::OwnMaterial> {
    static void Read(const Json& j, MeshRenderer::OwnMaterial& out, const FieldReadContext&) {
        if (!j.is_null()) {
            // Only null is accepted, so a dump written by Write, which gives null, reads back
            // without error.
            throw FieldError("the object's own material is made at run time, not set in a template");
        }
        out.material.reset();
    }
    static Json Write(const MeshRenderer::OwnMaterial&, const FieldWriteContext&) { return nullptr; }
    static void Copy(MeshRenderer::OwnMaterial& dst, const MeshRenderer::OwnMaterial& src,
                     const FieldCloneContext&) {
        dst.material = src.material ? std::make_shared<Material>(*src.material) : nullptr;
    }
};

namespace {
constexpr size_t kRenderersPerChunk = 128;  // about 13 KiB
// constinit has the pool ready before any dynamic initialiser runs.
constinit BlockPool g_rendererPool(sizeof(MeshRenderer), alignof(MeshRenderer), kRenderersPerChunk);
}  // namespace

void* MeshRenderer::operator new(std::size_t size) {
    return g_rendererPool.TakeFor(size);
}

void MeshRenderer::operator delete(void* block, std::size_t size) noexcept {
    // The size must match the one given to TakeFor, as it tells a derived type's block from a
    // pooled one.
    g_rendererPool.GiveFor(block, size);
}

void MeshRenderer::OnEnable() {
    sceneObject().scene().Registry<MeshRenderer>().Add(*this);
}

void MeshRenderer::OnDisable() {
    sceneObject().scene().Registry<MeshRenderer>().Remove(*this);
}

void MeshRenderer::Reflect(Fields& f) {
    f("mesh", mesh)("sharedMaterial", sharedMaterial)("castShadows", castShadows)("ownMaterial", own_);
}

bool MeshRenderer::CopyFieldsFrom(const Component& source, const FieldCloneContext& ctx) {
    // A derived type has fields of its own, which only its field list knows.
    if (typeid(*this) != typeid(MeshRenderer) || typeid(source) != typeid(MeshRenderer)) {
        // Nothing has been assigned yet, so a refusal leaves this component unchanged.
        return false;
    }
    const auto& from = static_cast<const MeshRenderer&>(source);
    mesh = from.mesh;
    sharedMaterial = from.sharedMaterial;
    castShadows = from.castShadows;
    FieldTraits<OwnMaterial>::Copy(own_, from.own_, ctx);
    return true;
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (!own_.material) {
        // The copy is made once, so later edits to the shared material do not reach it; without a
        // shared material it starts from a default one.
        own_.material =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    }
    return own_.material;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    // Without this, drawMaterial() would go on returning the old own copy.
    own_.material.reset();
}

}  // namespace engine
