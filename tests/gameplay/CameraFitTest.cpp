// What the camera shows of the board on screens from 9:21 portrait to 21:9 landscape.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "gameplay/CameraFit.h"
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

/// The top outer edge of the frame's near bar, across its width.
std::vector<engine::Vec3> FrameNearEdge() {
    return {{-11.2f, -22.2f, -1.1f}, {0, -22.2f, -1.1f}, {11.2f, -22.2f, -1.1f}};
}

TEST(CameraFitTest, EveryScreenShowsThePlayAreaAndBothWallsAsLargeAsItFits) {
    const Screen screens[] = {{900, 2100},  {300, 1000},  {450, 975},  {1080, 2338}, {1080, 1917},
                              {540, 960},   {1080, 1920}, {768, 1024}, {1000, 1000}, {1200, 1000},
                              {1920, 1080}, {2100, 900},  {2400, 1080}};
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
        EXPECT_FLOAT_EQ(world.player().moveSpeed, 1) << "the eater keeps to the finger";
        // The frame's near end: from 4:3 landscape on it sits a little above the bottom edge, so
        // the board's end is seen (between square and 4:3 it eases there); on a portrait screen
        // the board is as large as the play area allows.
        float nearEdge = 1;
        for (const engine::Vec3& point : FrameNearEdge()) {
            nearEdge = std::min(nearEdge, camera->WorldToScreenPoint(point).y / static_cast<float>(s.height));
        }
        if (s.width <= s.height) {
            EXPECT_GT(reach, 0.98f) << "the board could be larger";
        } else if (s.width * 3 >= s.height * 4) {
            EXPECT_NEAR(nearEdge, CameraFit::kLandscapeMargin, 0.002f)
                << "a small margin at the near end, no more";
        } else {
            EXPECT_GE(nearEdge, 0) << "the frame's near end is cut off";
            EXPECT_LE(nearEdge, CameraFit::kLandscapeMargin + 0.002f);
        }
        if (s.width * 16 == s.height * 9) {
            EXPECT_FLOAT_EQ(camera->fieldOfView, 62) << "the 9:16 picture is the scene's own";
        }
    }
}

}  // namespace
