#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/GpuTexture.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace platform {

/// The GPU copies of the engine's meshes and textures, each uploaded once on first use. The
/// copies belong to the cache (so they go before the GL context does); an entry whose engine
/// asset is gone is dropped by Prune.
class GpuResourceCache {
  public:
    GpuResourceCache();

    /// Null for a mesh without triangles or with inconsistent arrays (logged once).
    GpuMesh* MeshFor(const std::shared_ptr<engine::Mesh>& mesh);
    /// The white texture for null or unreadable textures (logged once).
    const GpuTexture& TextureFor(const std::shared_ptr<engine::Texture>& texture, GpuTexture::Use use);
    const GpuTexture& white() const { return *white_; }
    void Prune();

  private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    struct TextureEntry {
        std::weak_ptr<engine::Texture> source;
        std::unique_ptr<GpuTexture> gpu;
    };

    std::unique_ptr<GpuTexture> white_;
    std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
    std::unordered_map<const engine::Texture*, TextureEntry> textures_;
};

}  // namespace platform
