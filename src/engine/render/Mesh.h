#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

class Fields;

/// Triangles with a position, normal and texture coordinate per vertex.
/// Winding: triangles are wound clockwise seen from outside (the scene data's left-handed
/// convention); Camera::viewMatrix mirrors z, so on screen they face front counter-clockwise.
/// Built-in shapes have resource paths under "Meshes/" (see MeshFactory); any other path loads
/// a JSON file {"positions": [[x,y,z]...], "normals": [...], "uvs": [[u,v]...], "indices": [...]}.
class Mesh : public Asset {
  public:
    /// Makes the arrays of a deferred mesh.
    using Maker = std::shared_ptr<Mesh> (*)();

    Mesh() = default;
    Mesh(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
         std::vector<uint32_t> indices);
    /// A mesh whose arrays are made the first time anything reads them: a run that never draws
    /// never pays for them.
    explicit Mesh(Maker make) : make_(make) {}

    const std::vector<Vec3>& positions() const { return Made().positions_; }
    const std::vector<Vec3>& normals() const { return Made().normals_; }
    const std::vector<Vec2>& uvs() const { return Made().uvs_; }
    const std::vector<uint32_t>& indices() const { return Made().indices_; }

    void Reflect(Fields& f);

    int vertexCount() const { return static_cast<int>(positions().size()); }
    int triangleCount() const { return static_cast<int>(indices().size() / 3); }
    /// Smallest and largest corner of the positions.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    /// Empty when the arrays fit together, else what is wrong.
    std::string Validate() const;

    /// A slot for the renderer's uploaded buffers.
    std::shared_ptr<void> rendererData;

  private:
    const Mesh& Made() const {
        if (make_ != nullptr) {
            MakeNow();
        }
        return *this;
    }
    void MakeNow() const;

    // Filled on first read when the mesh is deferred: reading stays const.
    mutable std::vector<Vec3> positions_;
    mutable std::vector<Vec3> normals_;
    mutable std::vector<Vec2> uvs_;
    mutable std::vector<uint32_t> indices_;
    mutable Maker make_ = nullptr;
};

}  // namespace engine
