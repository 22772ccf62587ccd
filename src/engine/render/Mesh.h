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
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    void Reflect(Fields& f);

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Smallest and largest corner of the positions.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    /// Empty when the arrays fit together, else what is wrong.
    std::string Validate() const;

    /// A slot for the renderer's uploaded buffers.
    std::shared_ptr<void> rendererData;
};

}  // namespace engine
