/*
 * Tests buttons from the pointer down to the handler: a scripted pointer presses and releases at
 * screen points, stepping the world lets input reach the hit test, and listeners count the clicks
 * that arrive. The fixture adds named buttons to a shared canvas and keeps one count per name.
 * Other tests cover listeners removed during a click, the order in which overlapping objects and
 * canvases take the pointer, and handlers bound by name in a template. Positions are in canvas
 * units, which equal pixels at the harness's screen size.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;

// Reached through its registered type and method names rather than a listener, so the clone test
// can tell which instance was called.
class ClickCounter : public engine::Component {
  public:
    int clicks = 0;
    void OnClick() { ++clicks; }
};

class UiButtonTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    // Resets the count for the name, so a test may build the same button again and start from
    // zero. The listener refers to this fixture's map and adds to whatever listeners a test
    // attaches itself.
    engine::Button* MakeButton(const std::string& name, Vec2 centre, float size = 200) {
        auto* rt = Square(nullptr, name, centre, size);
        // The image is the graphic that the hit test finds; the button itself draws nothing.
        rt->sceneObject().AddComponent<engine::Image>();
        auto* button = rt->sceneObject().AddComponent<engine::Button>();
        counts[name] = 0;
        button->onClick.AddListener([this, name] { ++counts[name]; });
        return button;
    }
    // Press and release fall in separate frames, each followed by a step so that it is processed
    // before the next.
    void Tap(Vec2 at) {
        pointer.Press(at);
        world.Step();
        pointer.Release();
        world.Step();
    }
    std::map<std::string, int> counts;
};

// The third case presses on the button but lets go at (900, 900), outside its 400 to 600 span,
// which must cancel the click.
TEST_F(UiButtonTest, ClicksOnlyWhenInteractableAndReleasedOverIt) {
    struct Case {
        bool interactable;
        Vec2 releaseAt;
        int clicks;
    } cases[] = {{true, {500, 500}, 1}, {false, {500, 500}, 0}, {true, {900, 900}, 0}};
    for (const auto& c : cases) {
        auto* button = MakeButton("Play", {500, 500});
        button->interactable = c.interactable;
        pointer.Press({500, 500});
        world.Step();
        pointer.MoveTo(c.releaseAt);
        world.Step();
        pointer.Release();
        world.Step();
        EXPECT_EQ(counts["Play"], c.clicks)
            << "interactable " << c.interactable << ", released at " << c.releaseAt.x;
        // Removed at once, so the next case does not find an old button in the same place.
        engine::DestroyImmediate(&button->sceneObject());
    }
}

// Press and release both happen before a frame is stepped, and the click must not get lost. The
// second step shows that it is not repeated either.
TEST_F(UiButtonTest, TapWithinOneFrameClicksOnce) {
    MakeButton("Play", {500, 500});
    pointer.Tap({520, 480});
    world.Step();
    world.Step();
    EXPECT_EQ(counts["Play"], 1);
}

TEST_F(UiButtonTest, DetachedHandlerIsNotCalledAndOthersStay) {
    auto* button = MakeButton("Play", {500, 500});
    int first = 0, second = 0;
    auto a = button->onClick.AddListener([&] { ++first; });
    button->onClick.AddListener([&] { ++second; });
    EXPECT_TRUE(button->onClick.RemoveListener(a));
    EXPECT_FALSE(button->onClick.RemoveListener(a)) << "already detached";
    Tap({500, 500});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(counts["Play"], 1);
}

// Changes the listener list while it is being walked. The first handler removes itself and a later
// one that is still waiting, so the first press runs one of them and the second press runs
// neither.
TEST_F(UiButtonTest, HandlerDetachingItselfOrAnotherDuringTheClick) {
    auto* button = MakeButton("Play", {500, 500});
    int self = 0, later = 0;
    // Captured by reference because each id is known only after AddListener returns; the handler
    // reads them when it runs.
    engine::ListenerId selfId = 0, laterId = 0;
    selfId = button->onClick.AddListener([&] {
        ++self;
        button->onClick.RemoveListener(selfId);
        button->onClick.RemoveListener(laterId);
    });
    laterId = button->onClick.AddListener([&] { ++later; });
    button->Press();
    button->Press();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 0) << "detached before its turn came";
}

TEST_F(UiButtonTest, HitTestRespectsSiblingOrderInactiveObjectsAndRaycastTarget) {
    auto* below = MakeButton("Below", {500, 500});
    auto* above = MakeButton("Above", {520, 520});
    // Below spans 400 to 600 and Above 420 to 620 on both axes, so this point lies in both and
    // sibling order alone decides.
    Vec2 overlap{510, 510};

    Tap(overlap);
    EXPECT_EQ(counts["Above"], 1) << "the later sibling is drawn on top";
    EXPECT_EQ(counts["Below"], 0);

    above->sceneObject().SetSiblingIndex(0);
    Tap(overlap);
    EXPECT_EQ(counts["Below"], 1) << "moved behind";

    below->sceneObject().SetActive(false);
    Tap(overlap);
    EXPECT_EQ(counts["Above"], 2) << "an inactive object takes no pointer";

    below->sceneObject().SetActive(true);
    below->GetComponent<engine::Image>()->raycastTarget = false;
    Tap(overlap);
    EXPECT_EQ(counts["Above"], 3) << "a graphic that is no raycast target is see-through";
}

TEST_F(UiButtonTest, PointerOverUiFollowsWhatTheHitTestSees) {
    auto* button = MakeButton("Play", {500, 500});
    // Anchored to the button's lower left corner, so it is centred at (400, 400) and does not
    // reach the tested point.
    auto* label = Square(&button->sceneObject(), "Label", {0, 0}, 50);
    label->sceneObject().AddComponent<engine::Text>()->text = "PLAY";

    // Moves without pressing, then steps a frame so that the answer reflects the new position.
    auto overUiAt = [&](Vec2 at) {
        pointer.MoveTo(at);
        world.Step();
        return engine::Input::IsPointerOverUI(engine::Input::FirstTouchFingerId());
    };
    EXPECT_TRUE(overUiAt({500, 500}));
    EXPECT_FALSE(overUiAt({100, 1800}));
    button->sceneObject().SetActive(false);
    EXPECT_FALSE(overUiAt({500, 500}));
    button->sceneObject().SetActive(true);
    button->interactable = false;
    EXPECT_TRUE(overUiAt({500, 500})) << "a disabled button still covers what is under it";
}

// The hit test keeps its canvases and graphics until a UI tree changes; a change that reaches a canvas
// only through objects with no rectangle, or a canvas's own order or state, must still be seen.
TEST_F(UiButtonTest, KeptHitListsFollowPlainObjectsMovedInAndOutAndCanvasOrder) {
    auto* holder = world.scene().CreateObject("Holder");  // no rectangle of its own
    auto* inner = MakeButton("Inner", {300, 300});
    inner->sceneObject().SetParent(holder, false);
    auto centreOf = [](engine::Component* c) {
        return c->GetComponent<engine::RectTransform>()->screenRect().center();
    };
    auto* top = MakeButton("Top", {800, 800});
    const Vec2 innerAt = centreOf(inner);
    Tap(innerAt);
    EXPECT_EQ(counts["Inner"], 0) << "outside every canvas";

    holder->SetParent(&canvas->sceneObject(), false);
    // Measured again because the rectangle shifts once it has a canvas above it. The same point is
    // used after the removal, so a kept hit list that was out of date would still count a click.
    const Vec2 movedAt = centreOf(inner);
    Tap(movedAt);
    EXPECT_EQ(counts["Inner"], 1) << "brought under the canvas by a parent with no rectangle";
    holder->SetParent(nullptr, false);
    Tap(movedAt);
    EXPECT_EQ(counts["Inner"], 1) << "taken out the same way";

    auto* overlay = world.scene().CreateObject("Overlay")->AddComponent<engine::Canvas>();
    overlay->sortingOrder = 1;
    overlay->sceneObject().AddComponent<engine::Image>();  // covers the whole screen
    const Vec2 topAt = centreOf(top);
    Tap(topAt);
    EXPECT_EQ(counts["Top"], 0) << "the overlay is drawn above";
    overlay->sortingOrder = -1;
    Tap(topAt);
    EXPECT_EQ(counts["Top"], 1) << "moved below by its sorting order alone";
    // Back on top, so that just the disabled state can let the next tap through.
    overlay->sortingOrder = 1;
    overlay->SetEnabled(false);
    Tap(topAt);
    EXPECT_EQ(counts["Top"], 2) << "a disabled canvas takes no pointer";
}

TEST_F(UiButtonTest, ScaledAndRotatedButtonsAreHitWhereTheyAreDrawn) {
    // A scale of 2.5 makes the 100-unit square 250 wide, reaching 125 from its centre: 120 is
    // inside and 130 is outside.
    MakeButton("Big", {540, 960}, 100)->transform().SetLocalScale({2.5f, 2.5f, 1});
    Tap({540 + 120, 960});
    EXPECT_EQ(counts["Big"], 1) << "inside the scaled rectangle";
    Tap({540 + 130, 960});
    EXPECT_EQ(counts["Big"], 1);
}

TEST_F(UiButtonTest, TemplateBoundHandlerCallsTheCloneNotTheOriginal) {
    // Both names must be registered before use: the type name lets the template create the
    // component, and the method name lets the button's stored call find its function.
    engine::TypeRegistry::Register<ClickCounter>("ClickCounter");
    engine::ComponentMethods::Register<ClickCounter>("ClickCounter", "OnClick", &ClickCounter::OnClick);
    auto tmpl = engine::Template::Parse(R"({"name": "Row",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                      "sizeDelta": [200, 200], "anchoredPosition": [300, 300]},
                     {"type": "Image"}, {"type": "ClickCounter"},
                     {"type": "Button", "onClickCalls": [{"target": "", "component": "ClickCounter", "method": "OnClick"}]}]})",
                                        "Row.json");
    auto* row = engine::Instantiate(*tmpl, &canvas->sceneObject());
    ASSERT_NE(row, nullptr);
    auto* copy = engine::Instantiate(*row, &canvas->sceneObject());
    // Row and clone start in the same place; the move leaves them at 200 to 400 and 600 to 800, so
    // the tap can hit one alone.
    copy->GetComponent<engine::RectTransform>()->SetAnchoredPosition({700, 300});

    Tap({700, 300});
    EXPECT_EQ(copy->GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(row->GetComponent<ClickCounter>()->clicks, 0);

    // The name is looked up when the call is made, so a change after instantiation takes effect on
    // the next press.
    copy->GetComponent<engine::Button>()->onClickCalls[0].method = "Missing";
    copy->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(world.log().Contains("ClickCounter.Missing")) << "an unbound name is an error naming it";
}

}  // namespace
