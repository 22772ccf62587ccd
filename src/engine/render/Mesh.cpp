/*
 * Measures a mesh's bounds and checks that its arrays fit together, working directly on the public
 * vectors and caching nothing.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/data/Fields.h"

namespace engine {

void Mesh::Reflect(Fields& f) {
    f("positions", positions)("normals", normals)("uvs", uvs)("indices", indices);
}

Vec3 Mesh::boundsMin() const {
    if (positions.empty()) {
        return {};
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies wholly to one side of it.
    Vec3 m = positions.front();
    for (const Vec3& p : positions) {
        m = {std::min(m.x, p.x), std::min(m.y, p.y), std::min(m.z, p.z)};
    }
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty()) {
        return {};
    }
    Vec3 m = positions.front();
    for (const Vec3& p : positions) {
        m = {std::max(m.x, p.x), std::max(m.y, p.y), std::max(m.z, p.z)};
    }
    return m;
}

std::string Mesh::Validate() const {
    if (positions.empty()) {
        return "no positions";
    }
    // Normals may be missing altogether, but a partial list is refused because entries are matched
    // to positions by index.
    if (!normals.empty() && normals.size() != positions.size()) {
        return "normals and positions differ in count";
    }
    if (!uvs.empty() && uvs.size() != positions.size()) {
        return "uvs and positions differ in count";
    }
    if (indices.size() % 3 != 0) {
        return "index count is not a multiple of 3";
    }
    for (uint32_t i : indices) {
        // With 4 positions the highest valid index is 3, so 4 is already refused.
        if (i >= positions.size()) {
            return "index " + std::to_string(i) + " past the last vertex";
        }
    }
    return {};
}

}  // namespace engine
