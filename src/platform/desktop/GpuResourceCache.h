#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/GpuTexture.h"
#include "platform/desktop/InterfaceAtlas.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace platform {

/// The GPU copies of the engine's meshes and textures, each uploaded once on first use. The
/// copies belong to the cache (so they go before the GL context does); an entry whose engine
/// asset is gone is dropped by Prune. A picture stays uploaded for a few prunes after its last
/// texture went, as the next screen that shows it loads a texture of its own for the same file.
/// Interface pictures go into the interface atlas, which the texts share.
class GpuResourceCache {
  public:
    GpuResourceCache();

    /// Null for a mesh without triangles or with inconsistent arrays (logged once).
    GpuMesh* MeshFor(const std::shared_ptr<engine::Mesh>& mesh);
    /// The white texture for null or unreadable textures (logged once).
    const GpuTexture& TextureFor(const std::shared_ptr<engine::Texture>& texture, GpuTexture::Use use);
    /// Where the texture is: its place in the atlas for interface use; a null page for null or
    /// unreadable textures (logged once).
    const AtlasImage& ImageFor(const std::shared_ptr<engine::Texture>& texture, GpuTexture::Use use);
    const GpuTexture& white() const { return *white_; }
    InterfaceAtlas& atlas() { return atlas_; }
    void Prune();
    /// Pictures read and uploaded so far.
    int64_t textureUploads() const { return textureUploads_; }

  private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    struct TextureEntry {
        std::weak_ptr<engine::Texture> source;
        std::shared_ptr<const AtlasImage> image;
    };
    struct PictureEntry {
        std::shared_ptr<const AtlasImage> image;  // a null page for a file that could not be read
        int idlePrunes = 0;
    };
    std::shared_ptr<const AtlasImage> PictureFor(const engine::Texture& texture, GpuTexture::Use use);
    AtlasImage Load(const engine::Texture& texture, GpuTexture::Use use);

    AtlasImage none_;
    std::unique_ptr<GpuTexture> white_;
    InterfaceAtlas atlas_;
    std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
    std::unordered_map<const engine::Texture*, TextureEntry> textures_;
    std::map<std::pair<std::string, GpuTexture::Use>, PictureEntry> pictures_;
    int64_t textureUploads_ = 0;
};

}  // namespace platform
