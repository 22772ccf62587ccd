#include <gtest/gtest.h>

#include "app/demo/DemoHud.h"
#include "engine/data/Template.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

int ActiveCubes(engine::Scene& scene) {
    int count = 0;
    for (engine::SceneObject* cube : scene.Find("Grid")->children()) {
        count += cube->activeSelf() && !cube->isDestroying() && cube->tag() != "Untagged" ? 1 : 0;
    }
    return count;
}

// The wandering ring knocks cubes off and the label counts them; the button puts them back.
TEST(DemoSceneTest, RingKnocksCubesOffAndTheButtonPutsThemBack) {
    test::Harness world;
    ASSERT_TRUE(engine::LoadScene(world.scene(), "Scenes/Demo"));
    world.StepSeconds(4);

    auto* hud = world.scene().FindObjectOfType<DemoHud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_GT(hud->knocked(), 0);
    EXPECT_EQ(ActiveCubes(world.scene()), 256 - hud->knocked());
    EXPECT_EQ(hud->counterLabel->text, "Knocked off " + std::to_string(hud->knocked()) + " of 256");

    engine::ScriptedPointer finger;
    finger.Tap(
        world.scene().Find("HUD/ResetButton")->GetComponent<engine::RectTransform>()->screenRect().center());
    int before = hud->knocked();
    world.Step(2);
    // The new grid is whole but for what the ring, sitting on it, takes at once.
    EXPECT_LT(hud->knocked(), before);
    EXPECT_EQ(ActiveCubes(world.scene()), 256 - hud->knocked());
    EXPECT_EQ(world.scene().Find("Grid")->childCount(), 256) << "the old cubes are gone";
}

}  // namespace
