#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

/// Procedural meshes, centred on the origin. Shapes that lie on the board (coin, torus, ring,
/// star, gear, hexagon) have their axis along z, so they face a camera looking along z.
class MeshFactory {
  public:
    /// Unit cube, one quad per face.
    static std::shared_ptr<Mesh> Cube();
    /// 1 × 1 square in the x-y plane facing −z, uvs 0..1.
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 16, int segments = 24);
    /// A flat disc along z: diameter 1, thickness 0.1.
    static std::shared_ptr<Mesh> Coin(int segments = 32);
    /// A straight prism of a regular polygon along z (segments = 6 is a hexagon).
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
    static std::shared_ptr<Mesh> Torus(float radius = 0.4f, float tube = 0.1f, int segments = 32,
                                       int sides = 12);
    /// A flat washer along z: a disc with a hole.
    static std::shared_ptr<Mesh> Ring(float outer = 0.5f, float inner = 0.3f, float thickness = 0.15f,
                                      int segments = 32);
    static std::shared_ptr<Mesh> Star(int points = 5, float outer = 0.5f, float inner = 0.22f,
                                      float thickness = 0.15f);
    static std::shared_ptr<Mesh> Gear(int teeth = 10, float outer = 0.5f, float inner = 0.4f,
                                      float thickness = 0.15f);
    /// An eight-faced gem.
    static std::shared_ptr<Mesh> Diamond(float radius = 0.5f);
    /// Any closed outline in the x-y plane (counter-clockwise), extruded along z; capped with a
    /// fan from its centre, so the outline must be star-shaped around the origin.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outline, float thickness);

    /// The built-in mesh of a resource path ("Meshes/Cube"), or null for any other path.
    static std::shared_ptr<Mesh> BuiltIn(const std::string& path);
    /// Resource paths of every built-in mesh.
    static std::vector<std::string> BuiltInPaths();
};

}  // namespace engine
