/*
 * Generates the vertices and triangles of the built-in solids. Each shape function fills a
 * MeshBuilder and ends with Take, which moves the arrays into a Mesh. Star and Gear only compute
 * an outline and pass it to Extrude, which joins FlatWalls and Caps; Cylinder uses the same
 * helpers, while Sphere and Torus connect a grid of vertices. Shapes need correct normals but not
 * a careful winding, because the builder derives the winding from the normals. The table at the
 * end ties resource paths to makers that run when a mesh is first read.
 */
#include "engine/render/MeshFactory.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

/// Collects vertices and triangles; each triangle is turned to face along its vertices'
/// normals and stored clockwise seen from outside (see Mesh).
class MeshBuilder {
  public:
    // Equal positions are not merged: faces that meet at a sharp edge need their own vertices to
    // keep their own normals.
    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        positions_.push_back(p);
        normals_.push_back(n.Normalized());
        uvs_.push_back(uv);
        return static_cast<uint32_t>(positions_.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = positions_;
        const auto& n = normals_;
        // The cross product points to the side from which a, b, c run counter-clockwise. For
        // (0,0,0), (1,0,0), (0,1,0) it is (0,0,1): with normals along +z the triangle is stored as
        // a, c, b, with normals along −z it stays a, b, c.
        Vec3 face = Vec3::Cross(p[b] - p[a], p[c] - p[a]);
        if (face.Length() < 1e-9f) {
            return;  // collapsed at a pole
        }
        bool outward = Vec3::Dot(face, n[a] + n[b] + n[c]) > 0;
        if (outward) {
            std::swap(b, c);  // counter-clockwise from outside → stored clockwise
        }
        indices_.insert(indices_.end(), {a, b, c});
    }
    // The corners must be in order around the quad, as it is split along a–c. Each half is tested
    // by itself, so one can collapse and the other remain.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    /// A flat four-cornered face with uvs (0,0), (1,0), (1,1), (0,1) at p0..p3.
    void FlatQuad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
        // The Vertex calls may run in any order, which changes the numbering of the vertices but
        // not which corner each index names.
        Quad(Vertex(p0, normal, {0, 0}), Vertex(p1, normal, {1, 0}), Vertex(p2, normal, {1, 1}),
             Vertex(p3, normal, {0, 1}));
    }
    // Empties the builder, so it comes last.
    std::shared_ptr<Mesh> Take() {
        return std::make_shared<Mesh>(std::move(positions_), std::move(normals_), std::move(uvs_),
                                      std::move(indices_));
    }

  private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<uint32_t> indices_;
};

Vec2 Polar(float radius, float angle) {
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

/// Planar uvs for a cap seen from −z: u along +x, v along +y, the unit square centred.
Vec2 CapUv(Vec2 p, float extent) {
    // With extent 0.5, the point (0.5, 0) maps to (1, 0.5) and the centre to (0.5, 0.5).
    return {p.x / (2 * extent) + 0.5f, p.y / (2 * extent) + 0.5f};
}

float Extent(const std::vector<Vec2>& outline) {
    // The tiny start value keeps CapUv from dividing by zero when all points lie at the origin.
    float r = 1e-6f;
    for (Vec2 p : outline) {
        r = std::fmax(r, p.Length());
    }
    return r;
}

// Each cap is a fan around the origin, so every outline edge must be visible from there; an
// outline that bends out of sight would get overlapping triangles.
void Caps(MeshBuilder& b, const std::vector<Vec2>& outline, float halfZ) {
    float extent = Extent(outline);
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n{0, 0, side};
        uint32_t centre = b.Vertex({0, 0, side * halfZ}, n, {0.5f, 0.5f});
        std::vector<uint32_t> ring;
        for (Vec2 p : outline) {
            ring.push_back(b.Vertex({p.x, p.y, side * halfZ}, n, CapUv(p, extent)));
        }
        for (size_t i = 0; i < ring.size(); ++i) {
            b.Triangle(centre, ring[i], ring[(i + 1) % ring.size()]);
        }
    }
}

/// Side walls of an outline, one flat face per edge (sharp corners).
void FlatWalls(MeshBuilder& b, const std::vector<Vec2>& outline, float halfZ) {
    // The perimeter is summed first so that u runs from 0 to 1 once around the outline: on a unit
    // square the walls start at 0, 0.25, 0.5 and 0.75.
    float along = 0;
    float perimeter = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        perimeter += (outline[(i + 1) % outline.size()] - outline[i]).Length();
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 p = outline[i];
        Vec2 q = outline[(i + 1) % outline.size()];
        Vec2 e = q - p;
        // For the edge from (1,0) to (0,1), e is (−1,1) and the normal points along (1,1), away
        // from the origin. A clockwise outline would turn the walls inward, since the winding
        // follows this normal.
        Vec3 n = Vec3{e.y, -e.x, 0}.Normalized();  // right of a counter-clockwise edge = outside
        float u0 = along / perimeter;
        along += e.Length();
        float u1 = along / perimeter;
        uint32_t a = b.Vertex({p.x, p.y, -halfZ}, n, {u0, 0});
        uint32_t c = b.Vertex({q.x, q.y, -halfZ}, n, {u1, 0});
        uint32_t d = b.Vertex({q.x, q.y, halfZ}, n, {u1, 1});
        uint32_t f = b.Vertex({p.x, p.y, halfZ}, n, {u0, 1});
        b.Quad(a, c, d, f);
    }
}

/// Round wall of a circle along z; inward for the hole of a ring.
void RoundWall(MeshBuilder& b, float radius, float halfZ, int segments, bool inward) {
    std::vector<uint32_t> low, high;
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // the final quad does not run the texture backwards to 0.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 p = Polar(radius, a);
        // Flipping the normal is enough for a hole, as Triangle turns the winding to match.
        Vec3 n = Vec3{std::cos(a), std::sin(a), 0} * (inward ? -1.0f : 1.0f);
        float u = static_cast<float>(i) / static_cast<float>(segments);
        low.push_back(b.Vertex({p.x, p.y, -halfZ}, n, {u, 0}));
        high.push_back(b.Vertex({p.x, p.y, halfZ}, n, {u, 1}));
    }
    for (int i = 0; i < segments; ++i) {
        b.Quad(low[i], low[i + 1], high[i + 1], high[i]);
    }
}

// Counter-clockwise, as FlatWalls needs, and without repeating the first point, because the users
// of an outline wrap around by themselves.
std::vector<Vec2> Circle(float radius, int segments) {
    std::vector<Vec2> out;
    for (int i = 0; i < segments; ++i) {
        out.push_back(Polar(radius, 2 * kPi * static_cast<float>(i) / static_cast<float>(segments)));
    }
    return out;
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Cube() {
    MeshBuilder b;
    struct Face {
        Vec3 n, u, v;  // outward normal; u and v span the face (u × v = n)
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // The face centre lies half a unit out along the normal, and the half-length u and v reach
        // its corners, giving a unit cube around the origin.
        Vec3 c = f.n * 0.5f;
        Vec3 u = f.u * 0.5f, v = f.v * 0.5f;
        b.FlatQuad(c - u - v, c + u - v, c + u + v, c - u + v, f.n);
    }
    return b.Take();
}

std::shared_ptr<Mesh> MeshFactory::Quad() {
    MeshBuilder b;
    // Faces −z, toward a camera that looks along +z.
    b.FlatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.Take();
}

// Rows run from the south pole (y = −radius) to the north pole, and each row repeats its first
// vertex at the end for the texture seam. rings and segments must be at least 1, as both are
// divisors.
std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int rings, int segments) {
    MeshBuilder b;
    std::vector<std::vector<uint32_t>> grid(rings + 1);
    for (int r = 0; r <= rings; ++r) {
        float lat = kPi * static_cast<float>(r) / static_cast<float>(rings) - kPi / 2;
        for (int s = 0; s <= segments; ++s) {
            float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            grid[r].push_back(b.Vertex(n * radius, n,
                                       {static_cast<float>(s) / static_cast<float>(segments),
                                        static_cast<float>(r) / static_cast<float>(rings)}));
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // In the first and last rows two corners of the quad meet at the pole, so one of its
            // triangles has almost no area.
            b.Quad(grid[r][s], grid[r][s + 1], grid[r + 1][s + 1], grid[r + 1][s]);
        }
    }
    return b.Take();
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    std::vector<Vec2> outline = Circle(radius, segments);
    // Up to eight segments count as a prism with flat sides, as for the hexagon below; above that,
    // neighbouring quads share normals and the wall looks round. The axis is z in both cases.
    if (segments <= 8) {
        FlatWalls(b, outline, height / 2);
    } else {
        RoundWall(b, radius, height / 2, segments, false);
    }
    Caps(b, outline, height / 2);
    return b.Take();
}

std::shared_ptr<Mesh> MeshFactory::Coin(int segments) {
    return Cylinder(0.5f, 0.1f, segments);
}

// i goes around the ring in the xy plane and j around the tube. With radius 1 and tube 0.25, v = 0
// lies 1.25 from the axis and v = π lies 0.75 from it. Both directions repeat their first vertices
// for the seams.
std::shared_ptr<Mesh> MeshFactory::Torus(float radius, float tube, int segments, int sides) {
    MeshBuilder b;
    std::vector<std::vector<uint32_t>> grid(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        float u = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        for (int j = 0; j <= sides; ++j) {
            float v = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
            Vec3 n{std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)};
            Vec3 p{(radius + tube * std::cos(v)) * std::cos(u), (radius + tube * std::cos(v)) * std::sin(u),
                   tube * std::sin(v)};
            grid[i].push_back(b.Vertex(p, n,
                                       {static_cast<float>(i) / static_cast<float>(segments),
                                        static_cast<float>(j) / static_cast<float>(sides)}));
        }
    }
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            b.Quad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]);
        }
    }
    return b.Take();
}

std::shared_ptr<Mesh> MeshFactory::Ring(float outer, float inner, float thickness, int segments) {
    MeshBuilder b;
    float halfZ = thickness / 2;
    RoundWall(b, outer, halfZ, segments, false);
    RoundWall(b, inner, halfZ, segments, true);
    // Caps would fill the hole, so each side is a band of quads between the two circles. Both
    // circles' uvs are scaled by outer, which keeps the texture continuous across the band.
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n{0, 0, side};
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
            Vec2 o0 = Polar(outer, a0), o1 = Polar(outer, a1), i0 = Polar(inner, a0), i1 = Polar(inner, a1);
            b.Quad(b.Vertex({i0.x, i0.y, side * halfZ}, n, CapUv(i0, outer)),
                   b.Vertex({o0.x, o0.y, side * halfZ}, n, CapUv(o0, outer)),
                   b.Vertex({o1.x, o1.y, side * halfZ}, n, CapUv(o1, outer)),
                   b.Vertex({i1.x, i1.y, side * halfZ}, n, CapUv(i1, outer)));
        }
    }
    return b.Take();
}

// The outline must be counter-clockwise and go around the origin, for the walls' normals and the
// caps' fans. Fewer than three points give a mesh without positions, not null.
std::shared_ptr<Mesh> MeshFactory::Extrude(const std::vector<Vec2>& outline, float thickness) {
    MeshBuilder b;
    if (outline.size() >= 3) {
        FlatWalls(b, outline, thickness / 2);
        Caps(b, outline, thickness / 2);
    }
    return b.Take();
}

std::shared_ptr<Mesh> MeshFactory::Star(int points, float outer, float inner, float thickness) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and steps by half a point: five points give ten corners 36° apart,
        // outer and inner in turn.
        float a = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
        outline.push_back(Polar(i % 2 == 0 ? outer : inner, a));
    }
    return Extrude(outline, thickness);
}

// Each tooth takes four corners: up from the inner radius, along the outer one and down again by
// half a step; the next tooth's first corner closes the gap. With ten teeth these lie at 0°, 3.6°,
// 14.4° and 18° of each 36° step.
std::shared_ptr<Mesh> MeshFactory::Gear(int teeth, float outer, float inner, float thickness) {
    std::vector<Vec2> outline;
    float step = 2 * kPi / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        float a = step * static_cast<float>(i);
        outline.push_back(Polar(inner, a));
        outline.push_back(Polar(outer, a + step * 0.1f));
        outline.push_back(Polar(outer, a + step * 0.4f));
        outline.push_back(Polar(inner, a + step * 0.5f));
    }
    return Extrude(outline, thickness);
}

// Two four-sided pyramids share a square in the plane z = 0, with their tips at 0.6 of the radius.
// Each face has its own vertices, so the edges stay sharp.
std::shared_ptr<Mesh> MeshFactory::Diamond(float radius) {
    MeshBuilder b;
    const Vec3 tips[] = {{radius, 0, 0}, {0, radius, 0}, {-radius, 0, 0}, {0, -radius, 0}};
    for (float side : {-1.0f, 1.0f}) {
        Vec3 apex{0, 0, side * radius * 0.6f};
        for (int i = 0; i < 4; ++i) {
            Vec3 p = tips[i], q = tips[(i + 1) % 4];
            Vec3 n = Vec3::Cross(q - p, apex - p).Normalized();
            // The corner sum points from the origin through the face, so a negative product means
            // that the normal points inward. With radius 1 the first face at +z gives (0.6, 0.6,
            // 1) · (1, 1, 0.6) = 1.8 before normalizing and is kept; its mirror at −z gives −1.8
            // and is flipped.
            if (Vec3::Dot(n, p + q + apex) < 0) {
                n = -n;
            }
            b.Triangle(b.Vertex(p, n, {0, 0}), b.Vertex(q, n, {1, 0}), b.Vertex(apex, n, {0.5f, 1}));
        }
    }
    return b.Take();
}

namespace {
// Maker is a plain function pointer without parameters, so each entry wraps its shape in a lambda
// that captures nothing and fixes the arguments.
struct BuiltInMesh {
    const char* path;
    Mesh::Maker make;
};

// In order of path, as BuiltInPaths lists them.
constexpr BuiltInMesh kBuiltIns[] = {
    {"Meshes/Coin", [] { return MeshFactory::Coin(); }},
    {"Meshes/Cube", [] { return MeshFactory::Cube(); }},
    {"Meshes/Cylinder", [] { return MeshFactory::Cylinder(); }},
    {"Meshes/Diamond", [] { return MeshFactory::Diamond(); }},
    {"Meshes/Gear", [] { return MeshFactory::Gear(); }},
    {"Meshes/Hexagon", [] { return MeshFactory::Cylinder(0.5f, 0.2f, 6); }},
    {"Meshes/Quad", [] { return MeshFactory::Quad(); }},
    {"Meshes/Ring", [] { return MeshFactory::Ring(); }},
    {"Meshes/Sphere", [] { return MeshFactory::Sphere(); }},
    {"Meshes/Star", [] { return MeshFactory::Star(); }},
    {"Meshes/Torus", [] { return MeshFactory::Torus(); }},
};
}  // namespace

// Deferred: a headless run loads every skin's mesh and never draws one.
std::shared_ptr<Mesh> MeshFactory::BuiltIn(const std::string& path) {
    // Each call returns a new Mesh that holds only the maker; an unknown path gives null.
    for (const BuiltInMesh& builtIn : kBuiltIns) {
        if (path == builtIn.path) {
            return std::make_shared<Mesh>(builtIn.make);
        }
    }
    return nullptr;
}

std::vector<std::string> MeshFactory::BuiltInPaths() {
    std::vector<std::string> out;
    for (const BuiltInMesh& builtIn : kBuiltIns) {
        out.emplace_back(builtIn.path);
    }
    return out;
}

}  // namespace engine
