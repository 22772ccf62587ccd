/*
 * Checks scrolling by drag, by inertia and by code, in a 300 x 300 viewport whose content hangs
 * from the top edge. Drag feeds the scripted pointer frame by frame, the list moves the content,
 * and ListView collects each reported value for the tests to compare. The content's anchored y is
 * the scroll distance: 0 at the top, growing as the content moves up, with a range of content
 * height minus 300. MakeList must run first, because ContentY reads the content it stored last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::ScrollRect;
using engine::Vec2;

/// A list view as the framework builds one: extends the enable and disable hooks.
class ListView : public ScrollRect {
  public:
    std::vector<Vec2> values;
    void OnEnable() override {
        ScrollRect::OnEnable();
        // The id is kept so that OnDisable can detach this listener. Without that, each disable
        // and enable would add another one and every move would be recorded several times.
        listener_ = onValueChanged.AddListener([this](Vec2 v) { values.push_back(v); });
    }
    void OnDisable() override {
        ScrollRect::OnDisable();
        onValueChanged.RemoveListener(listener_);
    }

  private:
    engine::ListenerId listener_ = 0;
};

class UiScrollRectTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    /// A 300 × 300 viewport in the middle of the screen, with a content of `height` hanging from its top.
    ListView* MakeList(float height, ScrollRect::MovementType movement) {
        auto* view = Square(nullptr, "View", {540, 960}, 300);
        // The pivot goes to the top edge and the position to 960 + 150 = 1110, so the viewport
        // still covers y 810..1110.
        view->SetPivot({0.5f, 1});
        view->SetAnchoredPosition({540, 1110});
        // Gives the viewport a graphic, so a press on it has something to hit.
        view->sceneObject().AddComponent<engine::Image>();
        content = Rect(&view->sceneObject(), "Content", {0, 1}, {1, 1}, {0, height}, {0, 0}, {0.5f, 1});
        auto* list = view->sceneObject().AddComponent<ListView>();
        list->content = content;
        list->horizontal = false;
        list->movementType = movement;
        return list;
    }
    /// Presses at `from`, moves `step` per frame `frames` times, and releases in place (or not).
    void Drag(Vec2 from, Vec2 step, int frames, bool release = true) {
        pointer.Press(from);
        world.Step();
        for (int i = 0; i < frames; ++i) {
            pointer.MoveBy(step);
            world.Step();
        }
        // Without the release the pointer stays down, and the caller can check the list while it
        // is still held.
        if (release) {
            pointer.Release();
            world.Step();
        }
    }
    float ContentY() { return content->anchoredPosition().y; }

    engine::RectTransform* content = nullptr;
};

TEST_F(UiScrollRectTest, DragMovesTheContentAlongItsAxisAndReportsTheValue) {
    auto* list = MakeList(1000, ScrollRect::MovementType::Clamped);
    // With inertia the content would glide on after the release and miss the exact 200.
    list->inertia = false;
    world.Step();
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, 1) << "starts at the top";
    Drag({540, 900}, {7, 50}, 4);
    EXPECT_NEAR(ContentY(), 200, 0.01f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "the horizontal axis is locked";
    ASSERT_FALSE(list->values.empty());
    // The scroll range is 1000 - 300 = 700, and 4 frames of 50 use 200 of it. The value counts
    // down from 1 at the top: 1 - 200 / 700 = 0.714.
    EXPECT_NEAR(list->values.back().y, 1 - 200.0f / 700, 1e-4f);
    size_t reported = list->values.size();
    world.Step(3);
    EXPECT_EQ(list->values.size(), reported) << "no event while nothing moves";
}

TEST_F(UiScrollRectTest, ReleasedDragGlidesOnSlowerAndSlowerThenStops) {
    // A range of 19700 leaves the glide room to fade by itself instead of being cut off at the
    // lower edge.
    auto* list = MakeList(20000, ScrollRect::MovementType::Clamped);
    Drag({540, 900}, {0, 40}, 4);
    float atRelease = ContentY();
    std::vector<float> steps;
    for (int i = 0; i < 10; ++i) {
        float before = ContentY();
        world.Step();
        steps.push_back(ContentY() - before);
    }
    EXPECT_GT(ContentY(), atRelease + 50) << "inertia carries the content on";
    for (size_t i = 1; i < steps.size(); ++i) {
        // The comparison is strict, so the glide must still be moving through these ten frames;
        // two frames at rest would fail it.
        EXPECT_LT(steps[i], steps[i - 1]) << "decelerating at frame " << i;
    }
    world.StepSeconds(6);
    EXPECT_EQ(list->velocity(), (Vec2{0, 0}));
    float rest = ContentY();
    world.Step(5);
    EXPECT_FLOAT_EQ(ContentY(), rest);
}

TEST_F(UiScrollRectTest, ClampedStopsAtTheEdgeElasticSpringsBack) {
    auto* clamped = MakeList(1000, ScrollRect::MovementType::Clamped);
    // Pulls down by 100 in total while the content is already at its top, where the clamp allows
    // no movement.
    Drag({540, 1000}, {0, -25}, 4);
    EXPECT_FLOAT_EQ(ContentY(), 0) << "clamped at the top";
    // The second list takes the same place on screen, so the first must be gone before the next
    // drag.
    engine::DestroyImmediate(&clamped->sceneObject());

    MakeList(1000, ScrollRect::MovementType::Elastic);
    // The pointer is kept down because the spring would start pulling the content back once it is
    // released.
    Drag({540, 1000}, {0, -25}, 4, false);
    float stretched = ContentY();
    EXPECT_LT(stretched, -5);
    EXPECT_GT(stretched, -100) << "pulled past the edge, less than the finger moved";
    pointer.Release();
    world.StepSeconds(1);
    EXPECT_NEAR(ContentY(), 0, 0.5f) << "sprung back to the edge";
}

TEST_F(UiScrollRectTest, ContentMovedByCodeRaisesOneEventAndDisablingStopsTheGlide) {
    auto* list = MakeList(1000, ScrollRect::MovementType::Unrestricted);
    world.Step();
    content->transform().SetLocalPosition(content->transform().localPosition() + engine::Vec3{0, 350, 0});
    world.Step();
    ASSERT_EQ(list->values.size(), 1u);
    // 350 of the 700 range is half way, hence 0.5. The first step above must raise no event, or
    // this entry would not be the only one.
    EXPECT_NEAR(list->values[0].y, 0.5f, 1e-4f);
    world.Step();
    EXPECT_EQ(list->values.size(), 1u);

    list->SetVelocity({0, 500});
    list->SetEnabled(false);
    list->SetEnabled(true);
    float before = ContentY();
    world.Step(10);
    EXPECT_FLOAT_EQ(ContentY(), before) << "re-enabled without speed";
    EXPECT_EQ(list->values.size(), 1u) << "the listener was re-attached once, not twice";
    content->transform().SetLocalPosition(content->transform().localPosition() + engine::Vec3{0, 10, 0});
    world.Step();
    // One move adds exactly one value. A lost listener would leave the count at 1 and a doubled
    // one would make it 3.
    EXPECT_EQ(list->values.size(), 2u);
}

TEST_F(UiScrollRectTest, ButtonInsideTheListIsNoClickOnceTheDragBegan) {
    MakeList(1000, ScrollRect::MovementType::Clamped)->inertia = false;
    auto* cell = Rect(&content->sceneObject(), "Cell", {0, 1}, {1, 1}, {0, 100}, {0, 0}, {0.5f, 1});
    cell->sceneObject().AddComponent<engine::Image>();
    int clicks = 0;
    cell->sceneObject().AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });

    // The cell starts at 1010..1110 and travels with the finger, so the release at 1150 is still
    // over the button. Only the drag itself can keep this from being a click.
    Drag({540, 1060}, {0, 30}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(ContentY(), 90, 0.01f) << "the drag went to the list behind the button";
    pointer.Tap({540, 1150});  // the cell now spans 1100..1200
    world.Step();
    EXPECT_EQ(clicks, 1) << "a tap is still a click";
}

}  // namespace
