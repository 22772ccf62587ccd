/*
 * Drives UIManager through opening, focusing, closing and reopening screens whose JSON templates
 * the tests write themselves. A test describes its screens as ScreenDef values; Start() writes
 * them under a temporary resource root and creates the manager. The probe screens append their
 * hook calls to one shared list and Open() adds the callback to it, so a single comparison checks
 * the order across screens. TakeEvents() empties that list between steps. A test that calls
 * Start() repeatedly destroys the previous manager first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIManager.h"
#include "screens/UIRoot.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

// Hook calls of every probe screen, in call order, as "<type>.<hook>".
std::vector<std::string>& Events() {
    // Shared by all probes, because they are built from templates and a test has no chance to hand
    // each one a recorder.
    static std::vector<std::string> events;
    return events;
}

// The type comes from the screen's own field, which the template fills, giving labels such as
// "UIWin.OnEnter".
std::string Label(const UIBase& screen, const std::string& what) {
    return EUITYPEName(screen.UIType) + "." + what;
}

/// A screen that records its hooks and where it stood when it entered.
class ProbeScreen : public UIBase {
  public:
    void OnEnter() override {
        Events().push_back(Label(*this, "OnEnter"));
        // Read before the base hook runs, so the values show where the manager had the screen when
        // it called OnEnter. A screen without a parent records an empty name.
        engine::SceneObject* parent = sceneObject().parent();
        parentAtEnter = parent != nullptr ? parent->name() : "";
        nameAtEnter = sceneObject().name();
        UIBase::OnEnter();
    }
    void OnResume() override {
        Events().push_back(Label(*this, "OnResume"));
        UIBase::OnResume();
    }
    void OnPause() override {
        Events().push_back(Label(*this, "OnPause"));
        UIBase::OnPause();
    }
    void OnExit() override {
        Events().push_back(Label(*this, "OnExit"));
        UIBase::OnExit();
    }

    /// Takes the press that starts the way out, as a screen's transition button does.
    bool Leave() { return AcceptTransition(); }

    std::string parentAtEnter;
    std::string nameAtEnter;
};

// What a test may vary in a screen's template. By default a screen goes first in the Main layer,
// is active, and is destroyed when closed.
struct ScreenDef {
    EUITYPE type;
    EUILEVELTYPE layer = EUILEVELTYPE::Main;
    int siblingIndex = 1;
    EUIOUTTYPE outType = EUIOUTTYPE::Destroy;
    bool active = true;
};

// Anchors from 0 to 1 with no extra size make the layer root exactly as large as its parent.
engine::Json LayerRootJson(EUILEVELTYPE level) {
    return {{"name", LayerRootName(level)},
            {"components", engine::Json::array({{{"type", "RectTransform"},
                                                 {"anchorMin", {0, 0}},
                                                 {"anchorMax", {1, 1}},
                                                 {"sizeDelta", {0, 0}}}})}};
}

// Describes the UIRoot template. The default is a root with its camera and the listed layer roots;
// tests leave parts out to see how the manager copes.
struct RootDef {
    RootDef() = default;
    RootDef(bool camera, std::vector<EUILEVELTYPE> layers) : camera(camera), layers(std::move(layers)) {}

    bool camera = true;
    std::vector<EUILEVELTYPE> layers{EUILEVELTYPE::Hide, EUILEVELTYPE::Main, EUILEVELTYPE::Middle,
                                     EUILEVELTYPE::Pop, EUILEVELTYPE::Tip};
};

/// A UI manager over a resource root of its own, holding the probe screen templates a test writes.
class ScreenManagerTest : public ::testing::Test {
  protected:
    ScreenManagerTest() {
        // Has to come before any template is loaded, since the templates name the probe component
        // by this string.
        engine::TypeRegistry::Register<ProbeScreen>("TestScreenProbe");
        // The list is static and outlives a test, so whatever the previous one left is dropped
        // here.
        Events().clear();
        fs::create_directories(resources.path() / "Prefabs" / "UI");
        fs::create_directories(resources.path() / "Audios");
        // Once the root is moved, the game's own resources are out of reach; this copy keeps the
        // button sound loadable.
        fs::copy_file(test::SourceDir() / "resources" / "Audios" / "button.wav",
                      resources.path() / "Audios" / "button.wav");
        engine::Resources::SetRoot(resources.path());
    }
    // The resource root is global, so it is put back for later tests. This body runs before the
    // members are destroyed, so the root no longer points at the temporary directory when that
    // goes.
    ~ScreenManagerTest() override { engine::Resources::SetRoot(test::SourceDir() / "resources"); }

    void WriteFile(const std::string& name, const engine::Json& json) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(resources.path() / "Prefabs" / "UI" / (name + ".json")) << json.dump(2);
    }

    void WriteRoot(const RootDef& def) {
        engine::Json children = engine::Json::array();
        if (def.camera) {
            children.push_back(
                {{"name", "UICamera"}, {"components", engine::Json::array({{{"type", "Camera"}}})}});
        }
        for (EUILEVELTYPE level : def.layers) {
            children.push_back(LayerRootJson(level));
        }
        WriteFile("UIRoot", {{"name", "UIRoot"},
                             {"components", engine::Json::array({{{"type", "UIRoot"}}})},
                             {"children", children}});
    }

    // The position, tilt, scale and extra size are deliberately off, so a test can tell that the
    // manager resets them when it places the screen. Enum values are stored as plain integers.
    void WriteScreen(const ScreenDef& def) {
        WriteFile(EUITYPEName(def.type),
                  {{"name", EUITYPEName(def.type)},
                   {"active", def.active},
                   {"transform", {{"position", {5, 6, 7}}, {"rotation", {0, 0, 30}}, {"scale", {2, 2, 2}}}},
                   {"components", engine::Json::array({{{"type", "RectTransform"},
                                                        {"anchorMin", {0, 0}},
                                                        {"anchorMax", {1, 1}},
                                                        {"sizeDelta", {100, 50}}},
                                                       {{"type", "TestScreenProbe"},
                                                        {"UIType", static_cast<int>(def.type)},
                                                        {"UILevelType", static_cast<int>(def.layer)},
                                                        {"UIOutType", static_cast<int>(def.outType)},
                                                        {"SiblingIndex", def.siblingIndex}}})}});
    }

    /// Writes the templates and creates the manager, as the game scene does when it loads.
    void Start(const std::vector<ScreenDef>& screens, const RootDef& root = {}) {
        WriteRoot(root);
        // A test may call Start() several times with different templates under the same names; a
        // cached one would bring back the screen of the previous case.
        engine::Resources::ClearCache();
        for (const ScreenDef& s : screens) {
            WriteScreen(s);
        }
        manager = world.scene().CreateObject("UIManager")->AddComponent<UIManager>();
        // The manager is expected to be the instance as soon as the component is added. A failure
        // here leaves Start() only, not the test that called it.
        ASSERT_EQ(UIManager::instance, manager);
    }

    // Opens through the manager and records the callback in the same list as the hooks. The result
    // comes from the manager's cache, so it is null when the request was refused.
    ProbeScreen* Open(EUITYPE type) {
        manager->OpenUI(type, [type](UIBase* ui) {
            Events().push_back(EUITYPEName(type) + ".callback" + (ui != nullptr ? "" : "(null)"));
        });
        return dynamic_cast<ProbeScreen*>(manager->FindUI(type));
    }

    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out = std::move(Events());
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        Events().clear();
        return out;
    }

    // Gives null for a layer that was not registered, so only tests that know the layer exists may
    // dereference the result.
    engine::SceneObject* Layer(EUILEVELTYPE level) const { return manager->UIRoot->LayerRoot(level); }
    engine::SceneObject* RootObject() const { return &manager->UIRoot->sceneObject(); }

    test::Harness world;
    test::TempDir resources;
    // Not owned: the scene object holds the component. The pointer is stale after DestroyImmediate
    // until the next Start() sets it.
    UIManager* manager = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(ScreenManagerTest, FirstOpenEntersOncePlacesTheScreenThenFocusesItThenCallsBackOnce) {
    for (bool templateActive : {true, false}) {
        SCOPED_TRACE(templateActive ? "active template" : "inactive template");
        Start({{EUITYPE::UIWin, EUILEVELTYPE::Middle, 2, EUIOUTTYPE::Destroy, templateActive}});
        // Two screens' worth of room in the layer, so position SiblingIndex - 1 means something.
        world.scene().CreateObject("Before", Layer(EUILEVELTYPE::Middle));
        // Before sits at 0 and After at 1, so SiblingIndex 2 means position 1 and the screen must
        // land between them. Appending it would give 2 instead.
        world.scene().CreateObject("After", Layer(EUILEVELTYPE::Middle));
        UIBase* focusAtCallback = nullptr;
        int calls = 0;
        // Calls the manager directly instead of Open(), to read the focus from inside the
        // callback.
        manager->OpenUI(EUITYPE::UIWin, [&](UIBase* ui) {
            ++calls;
            focusAtCallback = manager->CurrentUI();
            Events().push_back(EUITYPEName(ui->UIType) + ".callback");
        });
        auto* screen = dynamic_cast<ProbeScreen*>(manager->FindUI(EUITYPE::UIWin));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TakeEvents(), (Calls{"UIWin.OnEnter", "UIWin.OnResume", "UIWin.callback"}));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(focusAtCallback, screen) << "the callback runs after the focus is settled";
        EXPECT_EQ(screen->parentAtEnter, "UIRoot") << "OnEnter runs before the screen is placed";
        EXPECT_EQ(screen->nameAtEnter, "UIWin") << "and after the (Clone) suffix is gone";

        engine::SceneObject& obj = screen->sceneObject();
        EXPECT_EQ(obj.name(), "UIWin") << "no (Clone) suffix";
        EXPECT_TRUE(obj.activeSelf());
        EXPECT_TRUE(screen->handleAble());
        EXPECT_EQ(obj.parent(), Layer(EUILEVELTYPE::Middle));
        EXPECT_EQ(obj.GetSiblingIndex(), 1);
        // The template asked for position (5, 6, 7), a tilt of 30 degrees, scale 2 and a size
        // delta of (100, 50); placing the screen must undo them all.
        EXPECT_EQ(obj.transform().localPosition(), (engine::Vec3{0, 0, 0}));
        EXPECT_NEAR(obj.transform().localEulerAngles().z, 0, 1e-4);
        EXPECT_EQ(obj.transform().localScale(), (engine::Vec3{1, 1, 1}));
        EXPECT_EQ(obj.GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{0, 0}));
        EXPECT_EQ(manager->VisibleUI(EUILEVELTYPE::Middle), (std::vector<UIBase*>{screen}));
        EXPECT_EQ(manager->CurrentUI(), screen);
        EXPECT_FALSE(world.log().HasErrors());

        // The root and its screens hang under the manager, so they go with it at once and the next
        // pass starts with none left over.
        engine::DestroyImmediate(&manager->sceneObject());
    }
}

TEST_F(ScreenManagerTest, OpeningAVisibleScreenOnlyCallsBack) {
    Start({{EUITYPE::UIFail, EUILEVELTYPE::Main, 1}, {EUITYPE::UIWin, EUILEVELTYPE::Main, 2}});
    ProbeScreen* fail = Open(EUITYPE::UIFail);
    ProbeScreen* win = Open(EUITYPE::UIWin);
    ASSERT_TRUE(fail && win);
    // Placing the screen anew would use position SiblingIndex - 1 = 0. Moving it to 1 first makes
    // such a move show up below.
    fail->sceneObject().SetSiblingIndex(1);
    TakeEvents();

    EXPECT_EQ(Open(EUITYPE::UIFail), fail);
    EXPECT_EQ(TakeEvents(), (Calls{"UIFail.callback"})) << "no OnEnter and no focus change";
    EXPECT_EQ(fail->sceneObject().GetSiblingIndex(), 1) << "a visible screen is not moved";
    EXPECT_EQ(manager->CurrentUI(), win);
    // When win was opened, no listed index was equal to or greater than its 2, so it went to the
    // front; reopening fail must not reorder the list.
    EXPECT_EQ(manager->VisibleUI(EUILEVELTYPE::Main), (std::vector<UIBase*>{win, fail}));
}

struct InsertionCase {
    const char* name;
    std::vector<int> shownIndices;   // SiblingIndex of each screen, in the order they are opened
    std::vector<int> expectedOrder;  // the layer's list afterwards, as positions in shownIndices
};

TEST_F(ScreenManagerTest, VisibleListInsertsBeforeTheFirstEqualOrGreaterIndexElseAtTheFront) {
    const EUITYPE types[] = {EUITYPE::UISetting, EUITYPE::UIStar, EUITYPE::UIRestore};
    // Traced for {3, 1, 2}: the list is 3, then 1,3, then 2 goes before the first index not below
    // it, giving 1,2,3, which are positions {1, 2, 0}. The list need not end up sorted: {1, 3, 2}
    // gives 3,1 and then 2,3,1, because 3 found nothing to go before and went to the front.
    const InsertionCase cases[] = {
        {"1 then 2: the second goes in front", {1, 2}, {1, 0}},
        {"2 then 1: before the greater index", {2, 1}, {1, 0}},
        {"equal indices: the later one first", {1, 1}, {1, 0}},
        {"list 1,3 receives 2: between them", {3, 1, 2}, {1, 2, 0}},
        {"list 3,1 receives 2: before the 3", {1, 3, 2}, {2, 1, 0}},
        {"list 1,2 receives 5: at the front", {2, 1, 5}, {2, 1, 0}},
    };
    for (const InsertionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScreenDef> defs;
        for (size_t i = 0; i < c.shownIndices.size(); ++i) {
            // Each screen needs a type of its own, so a case can show no more screens than there
            // are entries in types.
            defs.push_back({types[i], EUILEVELTYPE::Pop, c.shownIndices[i]});
        }
        Start(defs);
        std::vector<UIBase*> shown;
        for (const ScreenDef& d : defs) {
            shown.push_back(Open(d.type));
        }
        std::vector<UIBase*> expected;
        for (int at : c.expectedOrder) {
            expected.push_back(shown[at]);
        }
        EXPECT_EQ(manager->VisibleUI(EUILEVELTYPE::Pop), expected);
        EXPECT_EQ(manager->CurrentUI(), expected.front()) << "the first of the top layer holds the focus";
        engine::DestroyImmediate(&manager->sceneObject());
    }
}

TEST_F(ScreenManagerTest, FocusMovesUpToPopAndBackWithPauseBeforeResume) {
    Start({{EUITYPE::UIMainMenu, EUILEVELTYPE::Main, 1}, {EUITYPE::UISetting, EUILEVELTYPE::Pop, 1}});
    ProbeScreen* menu = Open(EUITYPE::UIMainMenu);
    TakeEvents();

    ProbeScreen* setting = Open(EUITYPE::UISetting);
    // The new screen enters first; only then does the old one pause and the new one resume, so at
    // no point do both hold the focus.
    EXPECT_EQ(TakeEvents(),
              (Calls{"UISetting.OnEnter", "UIMainMenu.OnPause", "UISetting.OnResume", "UISetting.callback"}));
    EXPECT_EQ(manager->CurrentUI(), setting);
    EXPECT_FALSE(menu->handleAble());

    manager->CloseUI(EUITYPE::UISetting);
    EXPECT_EQ(TakeEvents(), (Calls{"UISetting.OnPause", "UIMainMenu.OnResume", "UISetting.OnExit"}))
        << "the focus moves on before the closing screen exits";
    EXPECT_EQ(manager->CurrentUI(), menu);
    EXPECT_TRUE(menu->handleAble());

    manager->CloseUI(EUITYPE::UIMainMenu);
    // With no screen left to take over, there is a pause without a matching resume and the focus
    // becomes null.
    EXPECT_EQ(TakeEvents(), (Calls{"UIMainMenu.OnPause", "UIMainMenu.OnExit"}));
    EXPECT_EQ(manager->CurrentUI(), nullptr);
}

TEST_F(ScreenManagerTest, DestroyOutTypeForgetsTheScreenAtOnceAndTheNextOpenEntersAnew) {
    Start({{EUITYPE::UIWin, EUILEVELTYPE::Middle, 1, EUIOUTTYPE::Destroy}});
    ProbeScreen* first = Open(EUITYPE::UIWin);
    // The reference turns false once the object is destroyed, which the raw pointer could not
    // tell.
    engine::Ref<UIBase> firstRef(first);
    TakeEvents();

    manager->CloseUI(first);
    EXPECT_EQ(TakeEvents(), (Calls{"UIWin.OnPause", "UIWin.OnExit"}));
    EXPECT_EQ(manager->FindUI(EUITYPE::UIWin), nullptr) << "the type leaves the cache at once";
    EXPECT_TRUE(firstRef) << "destruction waits for the end of the frame";
    // Ends the frame, which is when the destruction is carried out.
    world.Step();
    EXPECT_FALSE(firstRef);

    ProbeScreen* second = Open(EUITYPE::UIWin);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TakeEvents(), (Calls{"UIWin.OnEnter", "UIWin.OnResume", "UIWin.callback"}));
    EXPECT_EQ(second->sceneObject().parent(), Layer(EUILEVELTYPE::Middle));
}

TEST_F(ScreenManagerTest, HideOutTypeParksTheScreenAndReopensItWithoutASecondEnter) {
    Start({{EUITYPE::UISkin, EUILEVELTYPE::Middle, 1, EUIOUTTYPE::Hide}});
    ProbeScreen* shop = Open(EUITYPE::UISkin);
    TakeEvents();
    // Uses up the press that the screen accepts on its way out, so the last check can show that
    // reopening makes it take presses again.
    ASSERT_TRUE(shop->Leave());

    manager->CloseUI(EUITYPE::UISkin);
    // A frame has to pass, or a screen that was wrongly marked for destruction would still look
    // parked.
    world.Step();
    EXPECT_EQ(TakeEvents(), (Calls{"UISkin.OnPause", "UISkin.OnExit"}));
    EXPECT_EQ(manager->FindUI(EUITYPE::UISkin), shop) << "a parked screen stays cached";
    EXPECT_EQ(shop->sceneObject().parent(), Layer(EUILEVELTYPE::Hide));
    EXPECT_TRUE(shop->sceneObject().activeSelf()) << "parking leaves the active flag alone";
    EXPECT_TRUE(manager->VisibleUI(EUILEVELTYPE::Middle).empty());
    EXPECT_EQ(manager->CurrentUI(), nullptr);

    EXPECT_EQ(Open(EUITYPE::UISkin), shop);
    // No OnEnter this time: the parked object is reused, so setup done in OnEnter happens once
    // while OnResume runs at each return.
    EXPECT_EQ(TakeEvents(), (Calls{"UISkin.OnResume", "UISkin.callback"}));
    EXPECT_EQ(shop->sceneObject().parent(), Layer(EUILEVELTYPE::Middle));
    EXPECT_EQ(manager->CurrentUI(), shop);
    EXPECT_TRUE(shop->handleAble()) << "it left once; shown again, it takes presses";
}

// CloseUI goes by the screen's own active flag, not by whether its parents are active. With the
// flag off, the screen leaves the visible list and loses the focus, but is neither exited nor
// destroyed.
TEST_F(ScreenManagerTest, ClosingAScreenWhoseOwnFlagIsOffOnlyMovesTheFocus) {
    struct Case {
        const char* name;
        bool deactivateScreen;  // else its layer root is deactivated: the screen's own flag stays on
        bool closed;
    };
    const Case cases[] = {{"screen inactive", true, false}, {"layer root inactive", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{EUITYPE::UIMainMenu, EUILEVELTYPE::Main, 1}, {EUITYPE::UIStar, EUILEVELTYPE::Pop, 1}});
        ProbeScreen* menu = Open(EUITYPE::UIMainMenu);
        ProbeScreen* star = Open(EUITYPE::UIStar);
        engine::Ref<UIBase> starRef(star);
        (c.deactivateScreen ? star->sceneObject() : *Layer(EUILEVELTYPE::Pop)).SetActive(false);
        TakeEvents();

        manager->CloseUI(star);
        // Both cases share the focus change; OnExit follows only where the screen's own flag was
        // still on.
        Calls expected{"UIStar.OnPause", "UIMainMenu.OnResume"};
        if (c.closed) {
            expected.push_back("UIStar.OnExit");
        }
        EXPECT_EQ(TakeEvents(), expected);
        EXPECT_EQ(manager->CurrentUI(), menu);
        EXPECT_TRUE(manager->VisibleUI(EUILEVELTYPE::Pop).empty());
        world.Step();
        // The template keeps the default out type, Destroy, so the closed screen is gone after the
        // step, while the inactive one lives on and stays cached.
        EXPECT_EQ(static_cast<bool>(starRef), !c.closed);
        EXPECT_EQ(manager->FindUI(EUITYPE::UIStar), c.closed ? nullptr : star);
        if (!c.closed) {
            EXPECT_EQ(star->sceneObject().parent(), Layer(EUILEVELTYPE::Pop))
                << "neither parked nor destroyed";
        }
        engine::DestroyImmediate(&manager->sceneObject());
    }
}

TEST_F(ScreenManagerTest, ClosingATypeNeverOpenedDoesNothingAndLogsNothing) {
    Start({{EUITYPE::UIMainMenu, EUILEVELTYPE::Main, 1}});
    ProbeScreen* menu = Open(EUITYPE::UIMainMenu);
    TakeEvents();
    // Opening may log something of its own; cleared so that the empty log below speaks for the two
    // closes alone.
    world.log().Clear();

    manager->CloseUI(EUITYPE::UIFail);
    // The cast picks the overload that takes a screen; a null one is ignored just like a type that
    // was never opened.
    manager->CloseUI(static_cast<UIBase*>(nullptr));
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(world.log().Entries().empty());
    EXPECT_EQ(manager->CurrentUI(), menu);
}

TEST_F(ScreenManagerTest, ClosingTheSameScreenTwiceWarnsTheSecondTime) {
    struct Case {
        const char* name;
        EUIOUTTYPE outType;
        bool byType;  // by type reaches a parked screen; a destroyed one has left the cache
    };
    const Case cases[] = {{"destroyed, closed by object", EUIOUTTYPE::Destroy, false},
                          {"parked, closed by type", EUIOUTTYPE::Hide, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{EUITYPE::UIWin, EUILEVELTYPE::Middle, 1, c.outType}});
        ProbeScreen* win = Open(EUITYPE::UIWin);
        world.log().Clear();
        // By type, the manager looks the screen up in its cache; by object, the test hands over
        // the pointer it kept.
        auto close = [&] { c.byType ? manager->CloseUI(EUITYPE::UIWin) : manager->CloseUI(win); };

        close();
        EXPECT_TRUE(world.log().Entries().empty());
        // No frame has passed since the first close, so a screen waiting for destruction still
        // exists and its pointer may be passed again.
        close();
        // The whole list is compared, so the first close must stay silent and the second must warn
        // exactly once, with this text.
        EXPECT_EQ(world.log().Messages(engine::LogLevel::Warning),
                  (std::vector<std::string>{"RemoveVisibleUIObj UIWin not in VisibleList"}));
        world.Step();
        engine::DestroyImmediate(&manager->sceneObject());
    }
}

TEST_F(ScreenManagerTest, ACachedScreenDestroyedElsewhereIsCreatedAnew) {
    Start({{EUITYPE::UIFail, EUILEVELTYPE::Middle, 1, EUIOUTTYPE::Hide}});
    ProbeScreen* old = Open(EUITYPE::UIFail);
    // Destroys the screen behind the manager's back, without CloseUI, while it is both cached and
    // visible. The pointer must not be used after this.
    engine::DestroyImmediate(&old->sceneObject());
    TakeEvents();

    ProbeScreen* fresh = Open(EUITYPE::UIFail);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(TakeEvents(), (Calls{"UIFail.OnEnter", "UIFail.OnResume", "UIFail.callback"}));
    EXPECT_EQ(fresh->sceneObject().name(), "UIFail");
    EXPECT_EQ(fresh->sceneObject().parent(), Layer(EUILEVELTYPE::Middle));
    // Only the new screen is listed, so the entry of the destroyed one must have been dropped from
    // the visible list.
    EXPECT_EQ(manager->VisibleUI(EUILEVELTYPE::Middle), (std::vector<UIBase*>{fresh}));
    EXPECT_EQ(manager->CurrentUI(), fresh);
    EXPECT_FALSE(world.log().HasErrors());
}

TEST_F(ScreenManagerTest, RootWithoutCameraOrLayerRootsPlacesScreensUnderTheRootObject) {
    struct Case {
        const char* name;
        RootDef root;
        std::vector<std::string> errors;
    };
    // The first template does contain Hide and Main, but without a camera they are not registered;
    // the second has the camera and lacks those two layers. Either way the screen has to fall back
    // to the root object.
    const Case cases[] = {
        {"no UICamera child", {false, {EUILEVELTYPE::Hide, EUILEVELTYPE::Main}}, {"找不到UI相机"}},
        {"no Hide or Main layer root", {true, {EUILEVELTYPE::Pop}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before Start(), because the missing camera is reported while the manager is
        // being created.
        world.log().Clear();
        Start({{EUITYPE::UIGame, EUILEVELTYPE::Main, 1, EUIOUTTYPE::Hide}}, c.root);
        // Compared as a whole: the missing camera gives exactly one error, and missing layer roots
        // give none.
        EXPECT_EQ(world.log().Messages(engine::LogLevel::Error), c.errors);
        EXPECT_EQ(manager->UICamera() != nullptr, c.root.camera);
        EXPECT_EQ(RootObject()->name(), "UIRoot");
        EXPECT_EQ(RootObject()->parent(), &manager->sceneObject());
        if (!c.root.camera) {
            EXPECT_EQ(Layer(EUILEVELTYPE::Main), nullptr) << "no layer root is registered without the camera";
        }

        ProbeScreen* hud = Open(EUITYPE::UIGame);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->sceneObject().parent(), RootObject());
        EXPECT_EQ(manager->CurrentUI(), hud);
        manager->CloseUI(EUITYPE::UIGame);
        // The out type is Hide, so closing looks for the Hide layer root, finds none, and uses the
        // same fallback as opening did.
        EXPECT_EQ(hud->sceneObject().parent(), RootObject()) << "parked under the root object too";
        EXPECT_EQ(manager->FindUI(EUITYPE::UIGame), hud);
        engine::DestroyImmediate(&manager->sceneObject());
    }
}

TEST_F(ScreenManagerTest, TemplateOfAnotherUITypeIsRefusedWithAnErrorNamingIt) {
    Start({{EUITYPE::UIFail, EUILEVELTYPE::Middle, 1}});
    // The copy sits under the name UIWin, but its content still says UIFail, so the file name and
    // the stored type disagree.
    fs::copy_file(resources.path() / "Prefabs/UI/UIFail.json", resources.path() / "Prefabs/UI/UIWin.json");
    int calls = 0;
    manager->OpenUI(EUITYPE::UIWin, [&](UIBase*) { ++calls; });
    // A refused request does not call back at all, not even with null, so a caller cannot wait for
    // the callback to learn of the failure.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager->FindUI(EUITYPE::UIWin), nullptr);
    EXPECT_TRUE(world.log().Contains("Prefabs/UI/UIWin: UIType UIFail is not UIWin"));

    // The request is dropped, so the next one is served normally.
    Open(EUITYPE::UIFail);
    // The refused request must not linger in the manager, or this valid one would not become the
    // current screen.
    EXPECT_EQ(manager->CurrentUI(), manager->FindUI(EUITYPE::UIFail));
    EXPECT_EQ(Events().back(), "UIFail.callback");
}

}  // namespace
