/*
 * Checks the interface templates through a real UIManager in a harness world. The fixture creates
 * the manager, whose root carries the canvas, the UI camera and the layers; the tests then open
 * screens through it and compare their place, bindings and motion with what the game expects.
 * Positions are read before and after stepping the world, because the screens animate as time
 * passes. Many checks compare rectangles in canvas units, with y growing upwards from the bottom
 * edge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "screens/UIGame.h"
#include "screens/UILoading.h"
#include "screens/UIMainMenu.h"
#include "screens/UIManager.h"
#include "screens/UIRoot.h"
#include "support/Harness.h"

namespace {

constexpr EUILEVELTYPE kAllLayers[] = {EUILEVELTYPE::Hide, EUILEVELTYPE::Main, EUILEVELTYPE::Middle,
                                       EUILEVELTYPE::Pop, EUILEVELTYPE::Tip};

struct ScreenCase {
    EUITYPE type;
    EUILEVELTYPE layer;
    // Counted from 1, as the templates store it. The place among the layer's children is counted
    // from 0 and is therefore one less.
    int siblingIndex;
};

// The screens of these templates and where each is shown.
const ScreenCase kScreens[] = {
    {EUITYPE::UIMainMenu, EUILEVELTYPE::Main, 1},
    {EUITYPE::UIGame, EUILEVELTYPE::Main, 2},
    {EUITYPE::UILoading, EUILEVELTYPE::Tip, 1},
};

// Anchors in the parent's corners and no size delta make a rectangle that follows its parent at
// any size. A null rectangle counts as not stretched, so callers can pass a failed lookup straight
// in.
bool IsStretched(engine::RectTransform* rect) {
    return rect != nullptr && rect->anchorMin() == engine::Vec2{0, 0} &&
           rect->anchorMax() == engine::Vec2{1, 1} && rect->sizeDelta() == engine::Vec2{0, 0};
}

engine::RectTransform* RectOf(engine::SceneObject* obj) {
    return obj != nullptr ? obj->GetComponent<engine::RectTransform>() : nullptr;
}

// Takes a reference to an object or to a component, and gives null for an unset one. The choice is
// made at compile time because a component leads to its object through sceneObject(), while a
// SceneObject reference already is that object.
template <class T>
engine::RectTransform* RectOf(const engine::Ref<T>& ref) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        return RectOf(ref.get());
    } else {
        return ref ? RectOf(&ref->sceneObject()) : nullptr;
    }
}

// The raw pointers refer to objects in the world's scene and are good for as long as the world
// lives. The world is declared first, so it is ready when the constructor's body creates them.
class MenuTemplatesTest : public ::testing::Test {
  protected:
    MenuTemplatesTest() {
        managerObject = world.scene().CreateObject("UIManager");
        manager = managerObject->AddComponent<UIManager>();
    }

    // Gives null both when the manager has no such screen and when the screen is of another class,
    // so callers assert on the result before they use it.
    template <class T>
    T* Open(EUITYPE type) {
        manager->OpenUI(type, nullptr);
        UIBase* screen = manager->FindUI(type);
        return screen != nullptr ? dynamic_cast<T*>(screen) : nullptr;
    }

    // Relies on the manager having built its root already.
    engine::SceneObject* Layer(EUILEVELTYPE level) { return manager->UIRoot->LayerRoot(level); }

    // In canvas units and not window pixels, so it can be compared with canvasRect().
    float CanvasHeight() { return manager->UIRoot->sceneObject().GetComponent<engine::Canvas>()->size().y; }

    test::Harness world;
    engine::SceneObject* managerObject = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(MenuTemplatesTest, RootTemplateBuildsTheCanvasTheUICameraAndFiveStretchedLayerRoots) {
    ASSERT_TRUE(manager->UIRoot);
    // The text after the check is evaluated only when the check fails. That matters here: front()
    // needs a message to exist, and in a clean run the list is empty.
    EXPECT_FALSE(world.log().HasErrors()) << world.log().Messages(engine::LogLevel::Error).front();
    engine::SceneObject& root = manager->UIRoot->sceneObject();
    EXPECT_EQ(root.name(), "UIRoot");
    EXPECT_EQ(root.parent(), managerObject);
    auto* canvas = root.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->referenceResolution, (engine::Vec2{1080, 1920}));

    engine::Camera* camera = manager->UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->sceneObject().name(), "UICamera");
    EXPECT_EQ(camera->sceneObject().parent(), &root);
    EXPECT_EQ(camera->sceneObject().tag(), "UICamera")
        << "the UI camera must never be taken for the main one";
    EXPECT_EQ(camera->clearFlags, engine::Camera::ClearFlags::DepthOnly);
    EXPECT_EQ(camera->depth, 10);

    for (EUILEVELTYPE level : kAllLayers) {
        SCOPED_TRACE(LayerRootName(level));
        engine::SceneObject* layer = Layer(level);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name(), LayerRootName(level));
        EXPECT_EQ(layer->parent(), &root);
        EXPECT_TRUE(IsStretched(RectOf(layer)));
        // Parked screens keep their own active flag; the inactive hide root keeps them undrawn.
        EXPECT_EQ(layer->activeSelf(), level != EUILEVELTYPE::Hide);
    }
}

TEST_F(MenuTemplatesTest, EachScreenTemplateInstantiatesCleanlyWithItsTypeLayerAndEveryReferenceSet) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(EUITYPEName(c.type));
        // The resource path comes from the type's name, as in Prefabs/UI/UIMainMenu, so renaming a
        // type or its template breaks the load here.
        auto tmpl = engine::Resources::Load<engine::Template>("Prefabs/UI/" + EUITYPEName(c.type));
        ASSERT_TRUE(tmpl);
        // Instantiated directly and not through OpenUI, so the values checked below are the
        // template's own and not ones the manager filled in.
        engine::SceneObject* obj = engine::Instantiate(tmpl, &manager->UIRoot->sceneObject());
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(world.log().HasErrors()) << world.log().Messages(engine::LogLevel::Error).front();
        auto* screen = obj->GetComponent<UIBase>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->UIType, c.type);
        EXPECT_EQ(screen->UILevelType, c.layer);
        EXPECT_EQ(screen->UIOutType, EUIOUTTYPE::Destroy) << "OnEnter must run at every opening";
        EXPECT_EQ(screen->SiblingIndex, c.siblingIndex);
        EXPECT_TRUE(IsStretched(RectOf(obj)));

        // Every reflected field of the screen component is bound: a dump writes an unset one as null.
        engine::Json dump = engine::DumpObject(*obj);
        // Counts the entries looked at. Without it the test would pass if no component of the
        // expected type turned up in the dump, since the loop would then check nothing. The type
        // entry itself is counted too.
        int checked = 0;
        for (const auto& component : dump["components"]) {
            if (component["type"] != EUITYPEName(c.type)) {
                continue;
            }
            for (const auto& [field, value] : component.items()) {
                EXPECT_FALSE(value.is_null()) << field << " is not bound";
                ++checked;
            }
        }
        EXPECT_GE(checked, 5);
        // Removed at once, so the next template is instantiated under a root without this one.
        engine::DestroyImmediate(obj);
    }
}

TEST_F(MenuTemplatesTest, ManagerOpensEachScreenIntoItsLayerAtItsSiblingPosition) {
    // All three stay open together. The HUD's expected position depends on it: it comes second in
    // the main layer because the menu is there as well.
    auto* menu = Open<UIMainMenu>(EUITYPE::UIMainMenu);
    auto* hud = Open<UIGame>(EUITYPE::UIGame);
    auto* loading = Open<UILoading>(EUITYPE::UILoading);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(world.log().HasErrors()) << world.log().Messages(engine::LogLevel::Error).front();

    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(EUITYPEName(c.type));
        UIBase* screen = manager->FindUI(c.type);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->sceneObject().name(), EUITYPEName(c.type));
        EXPECT_EQ(screen->sceneObject().parent(), Layer(c.layer));
        // The menu's index 1 becomes position 0 and the HUD's index 2 becomes position 1, both in
        // the main layer; the loading screen is at position 0 of the tip layer.
        EXPECT_EQ(screen->sceneObject().GetSiblingIndex(), c.siblingIndex - 1);
        EXPECT_TRUE(screen->sceneObject().activeInHierarchy());
    }
    EXPECT_EQ(manager->CurrentUI(), loading) << "the tip layer is the highest";

    world.Step(30);
    // A search that may match only at position 0, which makes it a test for the beginning. The
    // rest of the text is free to change while the screen runs.
    EXPECT_EQ(loading->txtLoading->text.rfind("Loading", 0), 0u);
    EXPECT_FALSE(world.log().HasErrors()) << world.log().Messages(engine::LogLevel::Error).front();
}

TEST_F(MenuTemplatesTest, SkinButtonRisesFromBelowTheScreenBy230AndTheLogoStaysPut) {
    auto* menu = Open<UIMainMenu>(EUITYPE::UIMainMenu);
    ASSERT_NE(menu, nullptr);
    // Taken before the world steps, while the opening animation has not moved anything yet.
    engine::Vec3 skinStart = menu->btnSkin->sceneObject().transform().localPosition();
    engine::Vec3 logoStart = menu->objLogo->transform().localPosition();
    // The canvas begins at y = 0, so a top edge at or below that, give or take half a unit, means
    // that nothing of the button shows.
    EXPECT_LE(RectOf(menu->btnSkin)->canvasRect().yMax(), 0.5f) << "the skin button starts out of sight";

    world.StepSeconds(1.0f);
    engine::Vec3 skinShown = menu->btnSkin->sceneObject().transform().localPosition();
    // The rise is measured between two local positions, so the button's place in the template may
    // change without breaking this, as long as the distance stays 230.
    EXPECT_NEAR(skinShown.y - skinStart.y, 230, 0.01f);
    EXPECT_NEAR(skinShown.x, skinStart.x, 0.01f);
    engine::Rect shown = RectOf(menu->btnSkin)->canvasRect();
    EXPECT_GT(shown.y, 0) << "shown fully on screen";
    // With y growing upwards, lying below means that this button's top edge is under the play
    // button's bottom edge.
    EXPECT_LT(shown.yMax(), RectOf(menu->btnPlay)->canvasRect().y) << "below the play button";
    EXPECT_EQ(menu->objLogo->transform().localPosition(), logoStart);
    engine::Rect logo = RectOf(menu->objLogo)->canvasRect();
    EXPECT_LE(logo.yMax(), CanvasHeight()) << "the logo is placed on screen";
}

TEST_F(MenuTemplatesTest, PlayLabelIsTheTextThatBlinksAndTheSettingsButtonCallsTheMenu) {
    auto* menu = Open<UIMainMenu>(EUITYPE::UIMainMenu);
    ASSERT_NE(menu, nullptr);
    auto* label = menu->btnPlay->sceneObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text.empty());
    // Stops partway through the blink, at a moment when the label must have lost more than a tenth
    // of its opacity. Another blink duration may need another moment.
    world.StepSeconds(0.75f);
    EXPECT_LT(label->color.a, 0.9f) << "the menu's blink fades this label";

    engine::SceneObject* settings = menu->sceneObject().Find("btnSetting");
    ASSERT_NE(settings, nullptr);
    auto* button = settings->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->onClickCalls.size(), 1u);
    const engine::PersistentCall& call = button->onClickCalls.front();
    // The target must be this instance of the menu: a reference left pointing at some other object
    // would send the click there.
    EXPECT_EQ(call.target.get(), &menu->sceneObject());
    EXPECT_EQ(call.component + "." + call.method, "UIMainMenu.OpenSetting");
    // The call is kept as names, so the compiler can't tell whether the method exists. Looking it
    // up in the registry does.
    EXPECT_TRUE(engine::ComponentMethods::Has("UIMainMenu.OpenSetting"));
}

TEST_F(MenuTemplatesTest, SettingsPanelHidesAboveTheTopAndDrops250UnderTheSettingsButton) {
    auto* hud = Open<UIGame>(EUITYPE::UIGame);
    ASSERT_NE(hud, nullptr);
    world.Step();
    engine::Transform& panel = hud->transSetting->transform();
    // The resting place, read after one step. Both later checks start from it: shown is 250 lower,
    // and hidden again is back at the same height.
    engine::Vec3 up = panel.localPosition();
    // Even the panel's bottom edge is at or above the top of the canvas.
    EXPECT_GE(RectOf(hud->transSetting)->canvasRect().y, CanvasHeight()) << "hidden above the top edge";

    // The same call shows and hides the panel; the second one below must undo this one.
    hud->Setting();
    world.StepSeconds(0.5f);
    ASSERT_TRUE(hud->settingPanelShown());
    EXPECT_NEAR(panel.localPosition().y, up.y - 250, 0.01f);
    engine::Rect down = RectOf(hud->transSetting)->canvasRect();
    engine::Rect gear = RectOf(hud->btnSetting)->canvasRect();
    EXPECT_GT(down.y, 0);
    EXPECT_LE(down.yMax(), CanvasHeight());
    // Together with the next check this puts the centre of the settings button between the panel's
    // left and right edges.
    EXPECT_LT(down.x, gear.center().x);
    EXPECT_GT(down.xMax(), gear.center().x) << "the panel hangs under the settings button";
    // The panel's top edge must fall within the button's height: lower would leave a gap, higher
    // would let it stick out above the button.
    EXPECT_GE(down.yMax(), gear.y);
    EXPECT_LE(down.yMax(), gear.yMax()) << "its top tucks under the settings button";
    // The array holds pointers to the references, hence the double step to reach a button.
    for (const auto* button : {&hud->btnSFX, &hud->btnShake, &hud->btnRestore, &hud->btnRate}) {
        if (!(*button)->sceneObject().activeSelf()) {
            continue;  // hidden buttons give up their slot
        }
        engine::Rect r = RectOf(*button)->canvasRect();
        EXPECT_TRUE(down.Contains(r.center()));
        // One unit of tolerance over the lower edge of the settings button.
        EXPECT_LT(r.yMax(), gear.y + 1)
            << (*button)->sceneObject().name() << " is not under the settings button";
    }

    hud->Setting();
    world.StepSeconds(0.5f);
    EXPECT_FALSE(hud->settingPanelShown());
    EXPECT_NEAR(panel.localPosition().y, up.y, 0.01f);
}

TEST_F(MenuTemplatesTest, SwitchPairsShareOneSpotAndTheRestoreButtonOpensTheRestoreMessage) {
    auto* hud = Open<UIGame>(EUITYPE::UIGame);
    ASSERT_NE(hud, nullptr);
    // The two halves of a switch lie at the same spot, so turning it on or off must not seem to
    // move it.
    EXPECT_EQ(RectOf(hud->btnSFX)->anchoredPosition(), RectOf(hud->btnSFXOFF)->anchoredPosition());
    EXPECT_EQ(RectOf(hud->btnShake)->anchoredPosition(), RectOf(hud->btnShakeOFF)->anchoredPosition());
    // The flags must differ, so exactly one button of the pair is active. Both active would stack
    // them, and neither would leave a hole.
    EXPECT_NE(hud->btnSFX->sceneObject().activeSelf(), hud->btnSFXOFF->sceneObject().activeSelf());
    EXPECT_NE(hud->btnShake->sceneObject().activeSelf(), hud->btnShakeOFF->sceneObject().activeSelf());

    ASSERT_EQ(hud->btnRestore->onClickCalls.size(), 1u);
    const engine::PersistentCall& call = hud->btnRestore->onClickCalls.front();
    // The call must reach this HUD and not another object.
    EXPECT_EQ(call.target.get(), &hud->sceneObject());
    EXPECT_EQ(call.component + "." + call.method, "UIGame.OpenRestore");
    EXPECT_TRUE(engine::ComponentMethods::Has("UIGame.OpenRestore"));
}

// Only buttons may take the pointer on the menu and the HUD: everything else lets a drag reach the board.
TEST_F(MenuTemplatesTest, OnlyButtonsTakeThePointerOnTheMenuAndTheHud) {
    for (EUITYPE type : {EUITYPE::UIMainMenu, EUITYPE::UIGame}) {
        SCOPED_TRACE(EUITYPEName(type));
        manager->OpenUI(type, nullptr);
        if (type == EUITYPE::UIGame) {
            // Brings the settings panel down as well, so what it shows is tested along with the
            // rest of the HUD.
            manager->FindUI(EUITYPE::UIGame)->sceneObject().GetComponent<UIGame>()->Setting();
        }
        world.StepSeconds(1.0f);
        int hits = 0;
        // Probes a grid of 54 by 96 points, 20 apart and starting at 10. Something narrower than
        // 20 can lie between the points and go unnoticed.
        for (float x = 10; x < 1080; x += 20) {
            for (float y = 10; y < 1920; y += 20) {
                // Takes everything hit at the point and not just the topmost graphic, so one that
                // hides behind a button is found too.
                for (engine::Graphic* g : engine::UIEventSystem::RaycastAll(world.scene(), {x, y})) {
                    ++hits;
                    // The button must sit on the same object as the graphic. A label or picture
                    // inside a button that takes the pointer itself fails as well.
                    EXPECT_NE(g->GetComponent<engine::Button>(), nullptr)
                        << g->sceneObject().name() << " takes the pointer at " << x << ", " << y;
                }
            }
        }
        // With no hits at all the check above would never run, and the test would pass without
        // having shown anything.
        EXPECT_GT(hits, 0);
        manager->CloseUI(type);
        world.Step();
    }
}

TEST_F(MenuTemplatesTest, ParkedScreenKeepsItsActiveFlagButIsNeitherDrawnNorHit) {
    auto* loading = Open<UILoading>(EUITYPE::UILoading);
    ASSERT_NE(loading, nullptr);
    auto* canvas = manager->UIRoot->sceneObject().GetComponent<engine::Canvas>();
    // Goes up from each graphic the canvas collects and looks for the loading screen among its
    // parents, so any graphic at any depth of the screen counts.
    auto drawn = [&] {
        for (engine::Graphic* g : canvas->CollectGraphics()) {
            for (engine::SceneObject* o = &g->sceneObject(); o != nullptr; o = o->parent()) {
                if (o == &loading->sceneObject()) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(drawn());
    EXPECT_NE(engine::UIEventSystem::RaycastTop(world.scene(), {540, 960}), nullptr)
        << "the dim overlay is modal";

    // The template says Destroy, which would end the object at closing. Hide makes the manager
    // park it under the hide root.
    loading->UIOutType = EUIOUTTYPE::Hide;
    manager->CloseUI(loading);
    world.Step();
    // The manager must still know the very same object. The test stops here otherwise, because the
    // lines below go on using the pointer.
    ASSERT_EQ(manager->FindUI(EUITYPE::UILoading), loading);
    EXPECT_EQ(loading->sceneObject().parent(), Layer(EUILEVELTYPE::Hide));
    // The screen's own flag stays on: it is out of sight because its parent, the hide root, is
    // inactive.
    EXPECT_TRUE(loading->sceneObject().activeSelf());
    EXPECT_FALSE(drawn());
    // The same point that hit the dim overlay before now hits nothing, so a parked screen blocks
    // no input.
    EXPECT_EQ(engine::UIEventSystem::RaycastTop(world.scene(), {540, 960}), nullptr);

    manager->OpenUI(EUITYPE::UILoading, nullptr);
    // Opening again moves the parked object back to its layer, and its graphics are collected at
    // once, without a step in between.
    EXPECT_EQ(loading->sceneObject().parent(), Layer(EUILEVELTYPE::Tip));
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(world.log().HasErrors()) << world.log().Messages(engine::LogLevel::Error).front();
}

}  // namespace
