// What the camera shows of the board on screens from 9:21 portrait to 21:9 landscape.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "support/GameWorld.h"

namespace {

struct Screen {
    int width;
    int height;
};

/// The outermost places of the play area: the floor's corners, at the floor and a cube's height,
/// out to the side walls' inner faces.
std::vector<engine::Vec3> PlayAreaCorners() {
    std::vector<engine::Vec3> corners;
    for (float x : {-10.5f, 10.5f}) {
        for (float y : {-20.5f, 19.5f}) {
            for (float z : {0.0f, -1.5f}) {
                corners.push_back({x, y, z});
            }
        }
    }
    return corners;
}

TEST(CameraFitTest, EveryScreenShowsThePlayAreaAndBothWallsAsLargeAsItFits) {
    const Screen screens[] = {{900, 2100},  {300, 1000},  {450, 975},   {1080, 2338},
                              {1080, 1917}, {540, 960},   {1080, 1920}, {768, 1024},
                              {1000, 1000}, {1920, 1080}, {2100, 900},  {2400, 1080}};
    test::GameWorld world;
    world.EnterPlay();
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        world.harness().platform().SetScreenSize(s.width, s.height);
        world.Step();
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // How far out each corner lands: 1 on the screen's edge, more beyond it.
        float reach = 0;
        for (const engine::Vec3& corner : PlayAreaCorners()) {
            engine::Vec3 at = camera->WorldToScreenPoint(corner);
            ASSERT_GT(at.z, 0);
            reach = std::max({reach, std::abs(at.x / s.width * 2 - 1), std::abs(at.y / s.height * 2 - 1)});
        }
        EXPECT_LE(reach, 1.001f) << "a corner of the play area or a wall is cut off";
        EXPECT_GT(reach, 0.98f) << "the board could be larger";
        EXPECT_FLOAT_EQ(world.player().moveSpeed, 1) << "the eater keeps to the finger";
        if (s.width * 16 == s.height * 9) {
            EXPECT_FLOAT_EQ(camera->fieldOfView, 62) << "the 9:16 picture is the scene's own";
        }
    }
}

}  // namespace
