/*
 * Holds the triangle arrays, given at construction or made on first read. The bounds and Validate
 * read through the accessors, which run MakeNow while a maker is pending, so a deferred mesh
 * behaves like a filled one. Code that uses the array members directly has to call Made() first.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <utility>

#include "engine/data/Fields.h"

namespace engine {

Mesh::Mesh(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
           std::vector<uint32_t> indices)
    : positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)) {}

// Clearing make_ makes this run once per mesh. The maker must return a mesh with its arrays
// filled, since they are taken straight from its members without running a maker of its own.
void Mesh::MakeNow() const {
    Maker make = make_;
    make_ = nullptr;
    std::shared_ptr<Mesh> made = make();
    positions_ = std::move(made->positions_);
    normals_ = std::move(made->normals_);
    uvs_ = std::move(made->uvs_);
    indices_ = std::move(made->indices_);
}

void Mesh::Reflect(Fields& f) {
    Made();  // what reads or copies the fields must find the arrays made
    f("positions", positions_)("normals", normals_)("uvs", uvs_)("indices", indices_);
}

Vec3 Mesh::boundsMin() const {
    const auto& points = positions();
    if (points.empty()) {
        return {};
    }
    // Starting from a real point, not zero, keeps the origin out of the bounds.
    Vec3 m = points.front();
    for (const Vec3& p : points) {
        m = {std::min(m.x, p.x), std::min(m.y, p.y), std::min(m.z, p.z)};
    }
    return m;
}

Vec3 Mesh::boundsMax() const {
    const auto& points = positions();
    if (points.empty()) {
        return {};
    }
    Vec3 m = points.front();
    for (const Vec3& p : points) {
        m = {std::max(m.x, p.x), std::max(m.y, p.y), std::max(m.z, p.z)};
    }
    return m;
}

std::string Mesh::Validate() const {
    const auto& points = positions();
    if (points.empty()) {
        return "no positions";
    }
    // Normals and uvs may be absent, but not partly filled.
    if (!normals().empty() && normals().size() != points.size()) {
        return "normals and positions differ in count";
    }
    if (!uvs().empty() && uvs().size() != points.size()) {
        return "uvs and positions differ in count";
    }
    if (indices().size() % 3 != 0) {
        return "index count is not a multiple of 3";
    }
    for (uint32_t i : indices()) {
        if (i >= points.size()) {
            return "index " + std::to_string(i) + " past the last vertex";
        }
    }
    return {};
}

}  // namespace engine
