/*
 * Connects the render types to the engine's type registry and resource loaders.
 * RegisterRenderTypes must run before templates name these components or resources of these kinds
 * are loaded. Each loader turns a resource path into a shared object, or returns null on failure.
 * Textures, meshes and materials come from files or built-in shapes, while a sprite is built on a
 * texture loaded through Resources.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/ResourceFile.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    // Only the header: the size is all a start needs, and the renderer reads the pixels itself.
    char head[Texture::kHeadBytes];
    auto read = ResourceFile::ReadHead(path, {".png"}, head, sizeof head);
    // An empty result means no such file; a result marked failed means the file was found but
    // could not be read.
    if (!read) {
        Log::Error("texture not found: " + path);
        return nullptr;
    }
    if (read->failed) {
        Log::Error("cannot read texture " + read->file);
        return nullptr;
    }
    // The view ends at the bytes read, since a short file leaves the rest of the buffer
    // uninitialised.
    return Texture::FromHead(read->file, std::string_view(head, read->size));
}

std::shared_ptr<Mesh> LoadMesh(const std::string& path) {
    // Built-in shapes win: a mesh file at the same path is not looked at.
    if (auto builtIn = MeshFactory::BuiltIn(path)) {
        return builtIn;
    }
    auto text = Resources::ReadText(path);
    if (!text) {
        Log::Error("mesh not found: " + path);
        return nullptr;
    }
    std::string file = path + ".json";
    Json json;
    std::string error;
    if (!ParseJson(*text, json, error)) {
        Log::Error(file + ": " + error);
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    try {
        FieldTraits<Mesh>::Read(json, *mesh, FieldReadContext{});
    } catch (const FieldError& e) {
        Log::Error(file + ": " + e.what());
        return nullptr;
    }
    // Fields can each read well and still not form a usable mesh, so the whole is checked before
    // it is handed out.
    if (std::string fault = mesh->Validate(); !fault.empty()) {
        Log::Error(file + ": " + fault);
        return nullptr;
    }
    return mesh;
}

std::shared_ptr<Material> LoadMaterial(const std::string& path) {
    auto text = Resources::ReadText(path);
    if (!text) {
        Log::Error("material not found: " + path);
        return nullptr;
    }
    return Material::Parse(*text, path + ".json");
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
    // Loading through Resources rather than LoadTexture keeps to the registered loader, which logs
    // its own failures.
    auto texture = Resources::Load<Texture>(path);
    if (!texture) {
        return nullptr;
    }
    // The rect covers the whole image in pixels: a 128 × 64 texture gives Rect(0, 0, 128, 64).
    return std::make_shared<Sprite>(
        texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

}  // namespace

void RegisterRenderTypes() {
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    Resources::RegisterLoader<Texture>(LoadTexture);
    Resources::RegisterLoader<Mesh>(LoadMesh);
    Resources::RegisterLoader<Material>(LoadMaterial);
    Resources::RegisterLoader<Sprite>(LoadSprite);
}

}  // namespace engine
