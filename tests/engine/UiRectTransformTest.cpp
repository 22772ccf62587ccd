/*
 * Checks how rectangles are laid out from anchors, pivot, size and position, and how they follow
 * the canvas as screen size and safe area change. Tests build elements through the shared fixture,
 * resize the simulated screen, step a frame and compare canvas or screen rectangles with
 * hand-worked values. Canvas units are screen pixels divided by the scale factor, and y grows
 * upwards from the lower left corner. The rest covers the link between local and anchored
 * position, templates and clones, and the order in which graphics are drawn.
 */
#include <gtest/gtest.h>

#include <array>

#include "UiFixture.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Compares the lower left corner and the size; what names the element and screen, since one helper
// serves many checks.
void ExpectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

class UiRectTransformTest : public ::testing::Test, public uitest::UiFixture {};

// The scale is the smaller of width / 1080 and height / 1920, so the canvas never gets smaller
// than the reference on either axis. At 1920 x 1080 that is min(1.778, 0.5625) = 0.5625, giving a
// canvas about 3413 wide and 1920 high.
TEST_F(UiRectTransformTest, ScaleFactorExpandsToFitTheReferenceArea) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {
        {1080, 1920, 1}, {540, 960, 0.5f}, {1125, 2436, 1125.0f / 1080}, {1920, 1080, 1080.0f / 1920}};
    for (const auto& c : cases) {
        world.platform().SetScreenSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_GE(canvas->size().x, 1080 - 0.01f);
        EXPECT_GE(canvas->size().y, 1920 - 0.01f);
    }
    // A match value of 1 follows height alone: 2436 / 1920 = 1.269, where expanding would choose
    // 1.042.
    EXPECT_NEAR(engine::Canvas::ScaleFactorFor({1125, 2436}, {1080, 1920},
                                               engine::Canvas::ScaleMode::MatchWidthOrHeight, 1),
                2436.0f / 1920, 1e-4f);
}

TEST_F(UiRectTransformTest, StretchedAndAnchoredElementsFollowTheWindow) {
    auto* full = Rect(nullptr, "Full", {0, 0}, {1, 1}, {0, 0});
    auto* inset = Rect(nullptr, "Inset", {0, 0}, {1, 1}, {0, 0});
    // Offsets run from the anchors to the corners, so stretched anchors lose 20 + 40 in width and
    // 30 + 50 in height.
    inset->SetOffsetMin({20, 30});
    inset->SetOffsetMax({-40, -50});
    // The pivot is on the top edge, which sits 50 below the canvas top; the lower edge is
    // therefore at H - 150.
    auto* top = Rect(nullptr, "Top", {0.5f, 1}, {0.5f, 1}, {200, 100}, {0, -50}, {0.5f, 1});
    auto* corner = Rect(nullptr, "Corner", {1, 0}, {1, 0}, {300, 80}, {-10, 10}, {1, 0});
    // A negative size on stretched anchors shrinks the child inside its parent: 200 x 100 becomes
    // 180 x 80, with 10 left free on each side.
    auto* child = Rect(&top->sceneObject(), "Child", {0, 0}, {1, 1}, {-20, -20});

    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1125, 2436}}) {
        world.platform().SetScreenSize(w, h);
        world.Step();
        float s = canvas->scaleFactor();
        float W = canvas->size().x, H = canvas->size().y;
        std::string at = std::to_string(w) + "x" + std::to_string(h);
        ExpectRect(full->canvasRect(), {0, 0, W, H}, "full " + at);
        ExpectRect(inset->canvasRect(), {20, 30, W - 60, H - 80}, "inset " + at);
        ExpectRect(top->canvasRect(), {W / 2 - 100, H - 150, 200, 100}, "top " + at);
        ExpectRect(corner->canvasRect(), {W - 310, 10, 300, 80}, "corner " + at);
        ExpectRect(child->canvasRect(), {W / 2 - 90, H - 140, 180, 80}, "child " + at);
        ExpectRect(top->screenRect(), {(W / 2 - 100) * s, (H - 150) * s, 200 * s, 100 * s},
                   "top on screen " + at);
        EXPECT_EQ(top->anchoredPosition(), (Vec2{0, -50})) << "a resize keeps the anchored position";
    }
}

TEST_F(UiRectTransformTest, ContentStaysInsideTheSafeAreaWhileTheCanvasStillSpansTheScreen) {
    auto* full = Rect(nullptr, "Full", {0, 0}, {1, 1}, {0, 0});
    auto* top = Rect(nullptr, "Top", {0.5f, 1}, {0.5f, 1}, {200, 100}, {0, -50}, {0.5f, 1});
    auto* bottomLeft = Rect(nullptr, "BottomLeft", {0, 0}, {0, 0}, {300, 80}, {10, 10}, {0, 0});
    auto* backdrop =
        Rect(nullptr, "Backdrop", {0, 0}, {1, 1}, {0, 0})->sceneObject().AddComponent<engine::Image>();
    backdrop->coversUnsafeEdges = true;
    // In pixels, in the order top, right, bottom, left, as the expected rectangles show: x starts
    // at 30, y at 102, and the height loses 132 + 102 = 234.
    const engine::SafeAreaInsets insets{132, 0, 102, 30};
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{2400, 1080}}) {
        std::string at = std::to_string(w) + "x" + std::to_string(h);
        world.platform().SetScreenSize(w, h);
        world.platform().SetSafeAreaInsets({});
        world.Step();
        // Taken with no insets as the baseline. With them, corner elements shift by the full
        // inset, but the centred one moves by half of the 30 on the left, and no size changes.
        engine::Rect topBefore = top->screenRect();
        engine::Rect cornerBefore = bottomLeft->screenRect();
        world.platform().SetSafeAreaInsets(insets);
        world.Step();
        ExpectRect(full->screenRect(), {30, 102, w - 30.0f, h - 234.0f}, "full " + at);
        ExpectRect(top->screenRect(),
                   {topBefore.x + 15, topBefore.y - 132, topBefore.width, topBefore.height}, "top " + at);
        ExpectRect(bottomLeft->screenRect(),
                   {cornerBefore.x + 30, cornerBefore.y + 102, cornerBefore.width, cornerBefore.height},
                   "bottom left " + at);
        EXPECT_TRUE(top->ContainsScreenPoint(top->screenRect().center()))
            << "it is hit where it is drawn, " << at;
        // Corners 0 and 2 are the lower left and upper right ones. The backdrop's own rectangle
        // still follows the safe area; it is the drawn one that reaches the screen edges.
        std::array<Vec2, 4> drawn = backdrop->rectTransform()->LocalRectToScreen(backdrop->drawRect());
        EXPECT_NEAR(drawn[0].x, 0, 0.5f) << "a backdrop covers the unsafe edges, " << at;
        EXPECT_NEAR(drawn[0].y, 0, 0.5f) << at;
        EXPECT_NEAR(drawn[2].x, w, 0.5f) << at;
        EXPECT_NEAR(drawn[2].y, h, 0.5f) << at;
        EXPECT_EQ(canvas->size(), (Vec2{w / canvas->scaleFactor(), h / canvas->scaleFactor()}))
            << "the canvas itself still spans the screen, " << at;
    }
    // Insets that overlap leave an empty area, never an inverted one.
    world.platform().SetScreenSize(1080, 1920);
    // Top and bottom add up to 2500 of 1920 pixels, left and right to 1300 of 1080.
    world.platform().SetSafeAreaInsets({1500, 700, 1000, 600});
    world.Step();
    EXPECT_GE(full->rect().width, 0);
    EXPECT_GE(full->rect().height, 0);
    EXPECT_LE(full->rect().width, 0.01f);
    EXPECT_LE(full->rect().height, 0.01f);
}

// The lower left offset is position minus pivot times size: 10 + 0.5 * 100 = 60 and 100 - 0 = 100.
// Adding the size (-100, 200) gives the upper right one, (-40, 300).
TEST_F(UiRectTransformTest, OffsetsAndSizeDeltaDescribeTheSameCorners) {
    auto* rt = Rect(nullptr, "Box", {0, 0}, {1, 0}, {-100, 200}, {10, 100}, {0.5f, 0});
    EXPECT_EQ(rt->offsetMin(), (Vec2{60, 100}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-40, 300}));
    rt->SetOffsetMax({-10, rt->offsetMax().y});  // the right edge alone moves
    EXPECT_EQ(rt->offsetMin(), (Vec2{60, 100}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-10, 300}));
    // Sets the real height, whatever the anchors are, and leaves the width at 1080 - 60 - 10.
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 500);
    EXPECT_FLOAT_EQ(rt->rect().height, 500);
    EXPECT_FLOAT_EQ(rt->rect().width, 1080 - 70);
}

TEST_F(UiRectTransformTest, MovingTheTransformMovesTheElementAndItsAnchoredPosition) {
    auto* top = Rect(nullptr, "Top", {0.5f, 1}, {0.5f, 1}, {200, 100}, {0, -50}, {0.5f, 1});
    // Local position is measured from the canvas's centre pivot: the top edge is +960.
    EXPECT_EQ(top->transform().localPosition(), (engine::Vec3{0, 910, 0}));
    top->transform().SetLocalPosition({30, 700, 5});  // what a tween of local position does
    // Anchored position is measured from the anchor at +960, so 700 becomes 700 - 960 = -260.
    EXPECT_EQ(top->anchoredPosition(), (Vec2{30, -260}));
    ExpectRect(top->canvasRect(), {540 + 30 - 100, 960 + 700 - 100, 200, 100}, "moved");
    world.platform().SetScreenSize(1125, 2436);
    world.Step();
    EXPECT_EQ(top->anchoredPosition(), (Vec2{30, -260}));
    // The resize keeps -260 and recomputes the local position: the canvas is now about 2338.6
    // high, so y becomes 1169.3 - 260 = 909.3.
    EXPECT_NEAR(top->transform().localPosition().y, canvas->size().y / 2 - 260, 0.01f);
    EXPECT_FLOAT_EQ(top->transform().localPosition().z, 5) << "z is never touched";
}

// The badge also carries a plain transform position of 999, which must give way to its anchored
// position. Its right and top edges lie 8 inside the panel, so the lower left corner is 8 + 64 =
// 72 in from each.
TEST_F(UiRectTransformTest, TemplatesPlaceElementsByAnchoredPositionAndClonesKeepIt) {
    auto tmpl = engine::Template::Parse(R"({"name": "Panel",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [{"name": "Badge", "transform": {"position": [999, 999, 0]},
        "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                        "sizeDelta": [64, 64], "anchoredPosition": [-8, -8]},
                       {"type": "Image", "color": [1, 0, 0, 0.5]}]}]})",
                                        "Panel.json");
    ASSERT_TRUE(tmpl);
    auto* panel = engine::Instantiate(*tmpl, &canvas->sceneObject());
    ASSERT_NE(panel, nullptr);
    auto* badge = panel->Find("Badge")->GetComponent<engine::RectTransform>();
    ExpectRect(badge->canvasRect(), {1080 - 72, 1920 - 72, 64, 64}, "from the template");

    // Moves the transform rather than the anchored position; the clone lands at 1080 - 172 only if
    // the move was carried over into what is copied.
    badge->transform().SetLocalPosition(badge->transform().localPosition() - engine::Vec3{100, 0, 0});
    auto* copy = engine::Instantiate(*panel, &canvas->sceneObject());
    auto* copyBadge = copy->Find("Badge")->GetComponent<engine::RectTransform>();
    ExpectRect(copyBadge->canvasRect(), {1080 - 172, 1920 - 72, 64, 64}, "a clone of the moved badge");
}

// A parent is drawn before its children, and a whole branch before the next sibling.
TEST_F(UiRectTransformTest, DrawOrderIsDepthFirstSiblingOrderOfVisibleGraphics) {
    auto addImage = [&](engine::SceneObject* parent, const std::string& name) {
        auto* rt = Rect(parent, name, {0, 0}, {1, 1}, {0, 0});
        rt->sceneObject().AddComponent<engine::Image>();
        return &rt->sceneObject();
    };
    auto* back = addImage(nullptr, "Back");
    auto* inner = addImage(back, "Inner");
    addImage(inner, "Deep");
    auto* front = addImage(nullptr, "Front");
    auto* hidden = addImage(nullptr, "Hidden");
    hidden->SetActive(false);
    auto* disabled = addImage(nullptr, "Disabled");
    disabled->GetComponent<engine::Image>()->SetEnabled(false);
    // Moves the element ahead of Back among the canvas's children, so it is drawn first although
    // it was created later.
    front->SetSiblingIndex(0);

    std::vector<std::string> order;
    for (const auto& item : canvas->CollectDrawItems()) {
        order.push_back(item.graphic->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Front", "Back", "Inner", "Deep"}));
}

}  // namespace
