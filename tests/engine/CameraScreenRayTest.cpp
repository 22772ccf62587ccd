/*
 * Sends screen pixels onto a plane of constant z with ScreenToPlane and back with
 * WorldToScreenPoint, expecting the starting pixel within 0.02. The camera is moved off the axes,
 * pitched and yawed, so a mistake in applying its position or rotation would show.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "support/Harness.h"

namespace {

TEST(CameraScreenRayTest, ScreenToPlaneInvertsWorldToScreenPoint) {
    test::Harness world;
    world.platform().SetScreenSize(720, 1280);
    auto* obj = world.scene().CreateObject("Camera");
    obj->transform().SetPosition({2, -9, -37});
    obj->transform().SetEulerAngles({-13, 5, 0});
    auto* cam = obj->AddComponent<engine::Camera>();
    for (engine::Vec2 pixel : {engine::Vec2{360, 640}, {0, 0}, {720, 1280}, {100, 1100}}) {
        for (float planeZ : {0.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << pixel.x << "," << pixel.y << " on z = " << planeZ);
            auto point = cam->ScreenToPlane(pixel, planeZ);
            ASSERT_TRUE(point.has_value());
            EXPECT_NEAR(point->z, planeZ, 1e-4f);
            engine::Vec3 back = cam->WorldToScreenPoint(*point);
            EXPECT_NEAR(back.x, pixel.x, 0.02f);
            EXPECT_NEAR(back.y, pixel.y, 0.02f);
            EXPECT_GT(back.z, 0) << "in front of the camera";
        }
    }
    // Half of 720 by 1280 is (360, 640), where the ray has no sideways or vertical slant. It must
    // therefore match the object's rotation applied to +z.
    engine::Ray centre = cam->ScreenPointToRay({360, 640});
    engine::Vec3 forward = obj->transform().rotation() * engine::Vec3{0, 0, 1};
    EXPECT_NEAR((centre.direction.Normalized() - forward).Length(), 0, 1e-5f)
        << "the middle pixel looks ahead";
    EXPECT_EQ(centre.origin, obj->transform().position());
}

}  // namespace
