/*
 * Checks the built-in meshes: sound geometry, the expected sizes, and the same arrays as shapes
 * made directly by the factory. The geometry test runs over whatever paths the factory lists, so a
 * newly listed shape is held to its rules without a change here. The other two tests use fixed
 * tables, to which a new shape must be added by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/render/MeshFactory.h"

namespace {

using engine::Vec3;

TEST(RenderMeshTest, BuiltInMeshesAreWellFormedClosedAndWoundClockwiseFromOutside) {
    auto paths = engine::MeshFactory::BuiltInPaths();
    ASSERT_GE(paths.size(), 5u);
    for (const auto& path : paths) {
        auto mesh = engine::MeshFactory::BuiltIn(path);
        ASSERT_TRUE(mesh) << path;
        EXPECT_EQ(mesh->Validate(), "") << path;
        for (const Vec3& n : mesh->normals()) {
            ASSERT_NEAR(n.Length(), 1, 1e-4f) << path;
        }
        double volume = 0;  // negative for clockwise-from-outside closed meshes
        for (size_t i = 0; i + 2 < mesh->indices().size(); i += 3) {
            Vec3 a = mesh->positions()[mesh->indices()[i]];
            Vec3 b = mesh->positions()[mesh->indices()[i + 1]];
            Vec3 c = mesh->positions()[mesh->indices()[i + 2]];
            // For corners clockwise from outside this product points inwards. Seen from +z, (0,0),
            // (0,1), (1,0) gives z = -1, against normals pointing to +z, so the dot product below
            // must be negative.
            Vec3 face = Vec3::Cross(b - a, c - a);
            Vec3 n = mesh->normals()[mesh->indices()[i]] + mesh->normals()[mesh->indices()[i + 1]] +
                     mesh->normals()[mesh->indices()[i + 2]];
            ASSERT_LT(Vec3::Dot(face, n), 0) << path << " triangle " << i / 3;
            // Adds the signed volume of the tetrahedron from the origin to this triangle. Parts
            // outside the shape cancel out when it is closed, so a unit cube sums to -1.
            volume += Vec3::Dot(a, Vec3::Cross(b, c)) / 6.0;
        }
        // The quad is flat and encloses nothing, so its volume has no sign to check.
        if (path != "Meshes/Quad") {
            EXPECT_LT(volume, 0) << path;
        }
        Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        // Only width and height are limited, with a little room for rounding. Depth is left free.
        EXPECT_LE(std::fmax(hi.x - lo.x, hi.y - lo.y), 1.0001f) << path << " fits a unit square";
    }
    EXPECT_FALSE(engine::MeshFactory::BuiltIn("Meshes/Teapot"));
}

TEST(RenderMeshTest, ShapesHaveTheirExpectedExtents) {
    struct Case {
        const char* path;
        Vec3 size;
    } cases[] = {{"Meshes/Cube", {1, 1, 1}},
                 {"Meshes/Coin", {1, 1, 0.1f}},
                 {"Meshes/Sphere", {1, 1, 1}},
                 {"Meshes/Quad", {1, 1, 0}},
                 {"Meshes/Torus", {1, 1, 0.2f}}};
    for (const auto& c : cases) {
        auto mesh = engine::MeshFactory::BuiltIn(c.path);
        Vec3 size = mesh->boundsMax() - mesh->boundsMin();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.path;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.path;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.path;
    }
}

TEST(RenderMeshTest, DeferredBuiltInMeshesHoldTheirShapesArraysWhicheverReadComesFirst) {
    using engine::MeshFactory;
    using MeshFields = engine::FieldTraits<engine::Mesh>;
    // Pairs each path with the same shape made directly, so the factory arguments here must match
    // those behind the path.
    struct Case {
        const char* path;
        std::shared_ptr<engine::Mesh> made;
    } cases[] = {{"Meshes/Cube", MeshFactory::Cube()},
                 {"Meshes/Hexagon", MeshFactory::Cylinder(0.5f, 0.2f, 6)},
                 {"Meshes/Sphere", MeshFactory::Sphere()},
                 {"Meshes/Torus", MeshFactory::Torus()}};
    for (const auto& c : cases) {
        engine::Json expected = MeshFields::Write(*c.made, {});
        // The field list (a dump, a copy) is the one reader that reaches the arrays without a getter.
        EXPECT_EQ(MeshFields::Write(*MeshFactory::BuiltIn(c.path), {}), expected) << c.path;
        // Here the triangle count is read first and the arrays afterwards, the opposite order to
        // the check above. The final write shows that a second read changes nothing.
        auto counted = MeshFactory::BuiltIn(c.path);
        EXPECT_EQ(counted->triangleCount(), c.made->triangleCount()) << c.path;
        EXPECT_EQ(counted->positions(), c.made->positions()) << c.path;
        EXPECT_EQ(MeshFields::Write(*counted, {}), expected) << c.path << " read a second time";
    }
}

}  // namespace
