/*
 * Turns engine meshes and textures into GPU objects on first request and hands the same ones back
 * later. Both are looked up by address, with a weak reference to tell whether that address still
 * belongs to the same object. Pictures are kept separately by file and use, so several textures of
 * one file share one upload. No engine object is kept alive from here; Prune drops the entries
 * whose source is gone.
 */
#include "platform/desktop/GpuResourceCache.h"

#include <iterator>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace platform {

namespace {

/// Prunes a picture outlives its last texture by.
constexpr int kIdlePrunesKept = 3;

// Returns null for a mesh that is invalid or has no indices. MeshFor stores that null too, so the
// error is logged once and not on every request.
std::unique_ptr<GpuMesh> Upload(const engine::Mesh& mesh) {
    std::string fault = mesh.Validate();
    if (!fault.empty() || mesh.indices().empty()) {
        engine::Log::Error("cannot draw the mesh \"" + mesh.path() +
                           "\": " + (fault.empty() ? "no triangles" : fault));
        return nullptr;
    }
    const auto& positions = mesh.positions();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uvs();
    std::vector<MeshVertex> vertices(positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        engine::Vec3 p = positions[i];
        // Where the normals run out before the positions do, the vertex gets one pointing along
        // -z.
        engine::Vec3 n = i < normals.size() ? normals[i] : engine::Vec3{0, 0, -1};
        engine::Vec2 uv = i < uvs.size() ? uvs[i] : engine::Vec2{};
        // Texture rows are uploaded top first, so v runs downwards on the GPU.
        vertices[i] = MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, 1.0f - uv.y}};
    }
    auto gpu = std::make_unique<GpuMesh>();
    gpu->Upload(vertices, mesh.indices());
    return gpu;
}

}  // namespace

GpuResourceCache::GpuResourceCache() : white_(GpuTexture::White()) {}

GpuMesh* GpuResourceCache::MeshFor(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh) {
        return nullptr;
    }
    auto it = meshes_.find(mesh.get());
    // A new mesh can be allocated at the address of a destroyed one. The lock then gives null,
    // which does not match, and the entry is rebuilt below. While it matches, later changes to the
    // mesh's data are not picked up.
    if (it != meshes_.end() && it->second.source.lock() == mesh) {
        return it->second.gpu.get();
    }
    MeshEntry& entry = meshes_[mesh.get()];
    entry.source = mesh;
    // For a reused address this also destroys the GPU mesh of the former owner.
    entry.gpu = Upload(*mesh);
    return entry.gpu.get();
}

// Gives the whole page a picture lies on, or white when there is none. For a picture in the atlas,
// its place on the page comes from ImageFor.
const GpuTexture& GpuResourceCache::TextureFor(const std::shared_ptr<engine::Texture>& texture,
                                               GpuTexture::Use use) {
    const AtlasImage& image = ImageFor(texture, use);
    return image.page ? *image.page : *white_;
}

const AtlasImage& GpuResourceCache::ImageFor(const std::shared_ptr<engine::Texture>& texture,
                                             GpuTexture::Use use) {
    if (!texture) {
        return none_;
    }
    auto it = textures_.find(texture.get());
    if (it == textures_.end() || it->second.source.lock() != texture) {
        TextureEntry& entry = textures_[texture.get()];
        entry.source = texture;
        // This shared pointer is what marks the picture as in use when Prune counts references.
        entry.image = PictureFor(*texture, use);
        it = textures_.find(texture.get());
    }
    return *it->second.image;
}

std::shared_ptr<const AtlasImage> GpuResourceCache::PictureFor(const engine::Texture& texture,
                                                               GpuTexture::Use use) {
    auto [it, added] = pictures_.try_emplace({texture.file(), use});
    // A picture wanted again before it is dropped starts its idle count afresh, with no new read
    // of the file.
    it->second.idlePrunes = 0;
    if (added) {
        ++textureUploads_;
        // A failed load is stored as an image without a page, so the file is not tried again while
        // the entry lasts. The upload counter includes such attempts.
        it->second.image = std::make_shared<const AtlasImage>(Load(texture, use));
    }
    return it->second.image;
}

// Scene pictures get a texture of their own, spanning 0 to 1 both ways; others are packed into the
// shared atlas. On failure the result has no page.
AtlasImage GpuResourceCache::Load(const engine::Texture& texture, GpuTexture::Use use) {
    if (use == GpuTexture::Use::Scene) {
        std::shared_ptr<GpuTexture> own = GpuTexture::FromFile(texture.file(), use);
        return own ? AtlasImage{own, 0, 0, 1, 1, own->width(), own->height()} : AtlasImage{};
    }
    SDL_Surface* surface = IMG_Load(texture.file().c_str());
    if (surface == nullptr) {
        engine::Log::Error("cannot read the picture " + texture.file() + ": " + IMG_GetError());
        return {};
    }
    AtlasImage image = atlas_.Add(surface);
    SDL_FreeSurface(surface);
    if (!image.page) {
        engine::Log::Error("cannot convert the picture " + texture.file() + ": " + SDL_GetError());
    }
    return image;
}

// Textures go before pictures are checked, so references they held are already released. A count
// of 1 means only pictures_ still holds the image. Prunes 1, 2 and 3 without a user keep it and
// the 4th erases it; a user found in between sets the count back to 0.
void GpuResourceCache::Prune() {
    std::erase_if(meshes_, [](const auto& item) { return item.second.source.expired(); });
    std::erase_if(textures_, [](const auto& item) { return item.second.source.expired(); });
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        PictureEntry& picture = it->second;
        bool unused = picture.image.use_count() <= 1;
        picture.idlePrunes = unused ? picture.idlePrunes + 1 : 0;
        it = picture.idlePrunes > kIdlePrunesKept ? pictures_.erase(it) : std::next(it);
    }
}

}  // namespace platform
