/*
 * Tests for the shipped UI screen templates: result screens, the skin shop, the dialogs and the
 * grid layout the shop list depends on. Each test runs in a simulated world with a real UIManager,
 * opens a screen, advances time by hand with Step or StepSeconds, presses buttons and then looks
 * at the objects, the stored settings and the log. A Recorder mediator registered in the fixture
 * collects the notifications that screens send, so a test can count them and read their bodies.
 * Timing matters throughout: values read right after opening are the start of an animation, and
 * the same values are read again once enough seconds have been stepped. Double presses are used in
 * several tests to show that an action happens once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/Facade.h"
#include "framework/GameConstants.h"
#include "framework/Mediator.h"
#include "screens/CoinShortfall.h"
#include "screens/UIBonus.h"
#include "screens/UIFail.h"
#include "screens/UIManager.h"
#include "screens/UIRestore.h"
#include "screens/UIRoot.h"
#include "screens/UISetting.h"
#include "screens/UISkin.h"
#include "screens/UISkinItem.h"
#include "screens/UIStar.h"
#include "screens/UIWin.h"
#include "services/CoinData.h"
#include "services/SkinManager.h"
#include "services/audio/AudioManager.h"
#include "support/Harness.h"

using namespace zentik::framework;

namespace {

/// Keeps every notification it hears, with its body.
class Recorder : public Mediator {
  public:
    // The mediator name is fixed, while the notifications to listen for come from the caller.
    explicit Recorder(std::vector<std::string> names)
        : Mediator(std::string("ResultTemplatesRecorder"), Body()), names_(std::move(names)) {}
    // A notification left out of this list is not asked for, so an "is empty" expectation on its
    // name would prove nothing.
    std::vector<std::string> ListNotificationInterests() override { return names_; }
    void HandleNotification(INotification& n) override { heard.push_back({n.name(), n.body()}); }

    // Returns copies in the order of arrival, or an empty vector if the name was not heard. The
    // size therefore tells how often a notification was sent.
    std::vector<Body> Bodies(const std::string& name) const {
        std::vector<Body> out;
        for (const auto& h : heard) {
            if (h.name == name) {
                out.push_back(h.body);
            }
        }
        return out;
    }

    struct Heard {
        std::string name;
        Body body;
    };
    // Public so that a test looping over several cases can clear it between them.
    std::vector<Heard> heard;

  private:
    std::vector<std::string> names_;
};

// Gives null both for a null object and for one without a RectTransform. Many callers use the
// result at once, which requires an object known to have one.
engine::RectTransform* RectOf(engine::SceneObject* obj) {
    return obj != nullptr ? obj->GetComponent<engine::RectTransform>() : nullptr;
}

// Lets the tests treat a reference to an object and a reference to a component alike. An unset
// reference gives null in both branches.
template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& ref) {
    // The branch must be constexpr: the one not taken is discarded for the given T, so a
    // SceneObject needs no sceneObject() method for this to compile.
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        return ref.get();
    } else {
        return ref ? &ref->sceneObject() : nullptr;
    }
}

// With the anchors on the parent's two opposite corners, a zero sizeDelta means exactly the
// parent's size. The values are compared exactly, as they are expected to come straight from the
// template.
bool IsStretched(engine::RectTransform* rect) {
    return rect != nullptr && rect->anchorMin() == engine::Vec2{0, 0} &&
           rect->anchorMax() == engine::Vec2{1, 1} && rect->sizeDelta() == engine::Vec2{0, 0};
}

// Rectangles must overlap by more than half a unit on both axes to count, so touching edges and
// rounding do not. If a ends at x = 100, a b starting at 99.6 is still clear of it (99.6 < 99.5 is
// false), while one starting at 99 overlaps.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

// Walks up the parents, starting with the object itself, so an object counts as being under
// itself. A null object gives false.
bool IsUnder(const engine::SceneObject* obj, const engine::SceneObject* ancestor) {
    for (; obj != nullptr; obj = obj->parent()) {
        if (obj == ancestor) {
            return true;
        }
    }
    return false;
}

// Passing false leaves inactive objects out of the search, which keeps hidden panels and row
// templates from taking part in the layout checks.
std::vector<engine::Button*> ShownButtons(engine::SceneObject& root) {
    std::vector<engine::Button*> shown;
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>(false)) {
        shown.push_back(b);
    }
    return shown;
}

// What a template must carry: its screen type, the layer it opens into and its place among the
// screens of that layer.
struct ScreenCase {
    EUITYPE type;
    EUILEVELTYPE layer;
    int siblingIndex;
};

// Result screens and the shop sit over the HUD (in Main); the shop over a result screen it is opened from;
// dialogs above everything, the rating prompt on top.
const ScreenCase kScreens[] = {
    {EUITYPE::UIWin, EUILEVELTYPE::Middle, 1},   {EUITYPE::UIFail, EUILEVELTYPE::Middle, 1},
    {EUITYPE::UIBonus, EUILEVELTYPE::Middle, 1}, {EUITYPE::UISkin, EUILEVELTYPE::Middle, 2},
    {EUITYPE::UISetting, EUILEVELTYPE::Pop, 1},  {EUITYPE::UIRestore, EUILEVELTYPE::Pop, 2},
    {EUITYPE::UIStar, EUILEVELTYPE::Pop, 3},
};

// GoogleTest builds a new fixture for each test, so the world and the list of heard notifications
// start fresh every time. Within one test they are shared by all the screens it opens.
class ResultTemplatesTest : public ::testing::Test {
  protected:
    // The members below are initialised before this body runs, so the world and the recorder
    // already exist here. Registering the recorder before any screen opens means that
    // notifications sent during opening are heard too.
    ResultTemplatesTest() {
        managerObject = world.scene().CreateObject("UIManager");
        manager = managerObject->AddComponent<UIManager>();
        Facade::getInstance().RegisterMediator(recorder);
    }

    // Opens a screen and returns it as T, or null if it is not there or is of another type. The
    // init callback gets the typed screen from inside OpenUI, and the lookup follows without a
    // step, so callers see the screen in its starting state. T cannot be deduced from a lambda
    // argument, so callers name it.
    template <class T>
    T* Open(EUITYPE type, std::function<void(T&)> init = nullptr) {
        manager->OpenUI(type, [init](UIBase* ui) {
            if (auto* screen = dynamic_cast<T*>(ui); screen != nullptr && init) {
                init(*screen);
            }
        });
        return dynamic_cast<T*>(manager->FindUI(type));
    }

    // The manager's UIRoot must carry a Canvas, as the result is dereferenced unchecked.
    engine::Canvas& canvas() { return *manager->UIRoot->sceneObject().GetComponent<engine::Canvas>(); }
    engine::Rect CanvasBounds() { return {0, 0, canvas().size().x, canvas().size().y}; }

    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list of errors.
    void ExpectNoErrors() {
        EXPECT_FALSE(world.log().HasErrors()) << world.log().Messages(engine::LogLevel::Error).front();
    }

    /// Every shown button lies on the canvas, overlaps no other shown button, and is what the pointer
    /// hits at its centre (nothing drawn over it takes the press).
    void ExpectButtonsReachable(engine::SceneObject& screen) {
        std::vector<engine::Button*> buttons = ShownButtons(screen);
        // Without this a screen showing no button would pass, since the loop below would have
        // nothing to check.
        EXPECT_FALSE(buttons.empty());
        engine::Rect bounds = CanvasBounds();
        for (size_t i = 0; i < buttons.size(); ++i) {
            engine::SceneObject& obj = buttons[i]->sceneObject();
            SCOPED_TRACE(obj.name());
            // Canvas units serve for the bounds and overlap checks, while the pointer test further
            // down uses the screen rectangle.
            engine::Rect r = RectOf(&obj)->canvasRect();
            EXPECT_TRUE(bounds.Contains(r.min()) && bounds.Contains(r.max())) << "off screen";
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(Overlap(r, RectOf(&buttons[j]->sceneObject())->canvasRect()))
                    << "overlaps " << buttons[j]->sceneObject().name();
            }
            // The raycast asks for the topmost graphic at that point in the whole scene, so
            // something belonging to another screen would be noticed as well.
            engine::Graphic* top =
                engine::UIEventSystem::RaycastTop(world.scene(), RectOf(&obj)->screenRect().center());
            // An ASSERT leaves only this helper; the calling test goes on after it.
            ASSERT_NE(top, nullptr);
            // The hit may be the button's own graphic or one of its children, such as a label, and
            // both count as the button.
            EXPECT_TRUE(IsUnder(&top->sceneObject(), &obj)) << top->sceneObject().name() << " covers it";
        }
    }

    // Declared first, so it is constructed before the other members and destroyed after them. The
    // raw pointers below refer to objects in its scene.
    test::Harness world;
    engine::SceneObject* managerObject = nullptr;
    UIManager* manager = nullptr;
    // A test that expects a further notification needs its name added to this list first.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(std::vector<std::string>{
        Notifications::AddCoin, Notifications::JustAdd, Notifications::ChangeSkin, Notifications::Next,
        Notifications::Revive, Notifications::RePlay, Notifications::SetCurItem});
};

// Goes through the screen table one entry at a time, comparing the opened screen with its row and
// then checking that its component has no null field.
TEST_F(ResultTemplatesTest, EachTemplateOpensCleanlyIntoItsLayerWithEveryReferenceBound) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(EUITYPEName(c.type));
        manager->OpenUI(c.type, nullptr);
        UIBase* screen = manager->FindUI(c.type);
        ExpectNoErrors();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->UIType, c.type);
        EXPECT_EQ(screen->UILevelType, c.layer);
        EXPECT_EQ(screen->UIOutType, EUIOUTTYPE::Destroy) << "the flows need OnEnter at every opening";
        EXPECT_EQ(screen->SiblingIndex, c.siblingIndex);
        EXPECT_EQ(screen->sceneObject().name(), EUITYPEName(c.type));
        EXPECT_EQ(screen->sceneObject().parent(), manager->UIRoot->LayerRoot(c.layer));
        EXPECT_TRUE(IsStretched(RectOf(&screen->sceneObject())));

        // A dump writes an unbound reference or an asset that did not load as null.
        engine::Json dump = engine::DumpObject(screen->sceneObject());
        // Counts the dumped entries of the screen's own component, to show afterwards that the
        // check really looked at something.
        int checked = 0;
        for (const auto& component : dump["components"]) {
            // Only the component named after the screen is examined; others on the same object may
            // have null fields.
            if (component["type"] != EUITYPEName(c.type)) {
                continue;
            }
            for (const auto& [field, value] : component.items()) {
                EXPECT_FALSE(value.is_null()) << field << " is not bound";
                // A value that is not an array is replaced by an empty one, so the inner loop runs
                // for lists of references only.
                for (const auto& element : value.is_array() ? value : engine::Json::array()) {
                    EXPECT_FALSE(element.is_null()) << field << " has an unbound element";
                }
                ++checked;
            }
        }
        // If no component matched the name, the loop above would pass without a single check. The
        // entry "type" is counted too, so 7 stands for it and at least six others.
        EXPECT_GE(checked, 7);
        manager->CloseUI(c.type);
        // One frame between closing this screen and opening the next, so that errors logged while
        // it goes away are caught by the check below.
        world.Step();
        ExpectNoErrors();
    }
}

// Checks the click handlers stored in the templates themselves: each must name an existing handler
// and point to the right object, and copies of the shop row must point to themselves rather than
// to the row they were copied from.
TEST_F(ResultTemplatesTest, TemplateBoundCallsReachTheirHandlers) {
    auto* bonus = Open<UIBonus>(EUITYPE::UIBonus);
    ASSERT_NE(bonus, nullptr);
    std::vector<const engine::PersistentCall*> adsCalls;
    // Passing true includes inactive buttons, so a handler bound on a hidden one would be counted
    // as well. The collected pointers refer to the buttons' own lists and hold while those lists
    // are unchanged.
    for (engine::Button* b : bonus->sceneObject().GetComponentsInChildren<engine::Button>(true)) {
        for (const engine::PersistentCall& call : b->onClickCalls) {
            adsCalls.push_back(&call);
        }
    }
    ASSERT_EQ(adsCalls.size(), 1u) << "one triple-reward button";
    EXPECT_EQ(adsCalls[0]->target.get(), &bonus->sceneObject());
    EXPECT_EQ(adsCalls[0]->component + "." + adsCalls[0]->method, "UIBonus.OnBtnAdsClick");
    EXPECT_EQ(bonus->uiCoin.size(), 8u);
    // The flying coins must be children of uiCoins, because that object's active flag is what
    // shows or hides them as a group.
    for (const auto& coin : bonus->uiCoin) {
        EXPECT_TRUE(IsUnder(coin.get(), bonus->uiCoins.get()));
    }
    EXPECT_FALSE(bonus->uiCoins->activeSelf());

    auto* shop = Open<UISkin>(EUITYPE::UISkin);
    ASSERT_NE(shop, nullptr);
    // This is the hidden row that the list entries are cloned from, not one of the entries in
    // rows().
    UISkinItem& row = *shop->skinItem;
    EXPECT_FALSE(row.sceneObject().activeSelf()) << "the row template stays hidden";
    EXPECT_EQ(row.sceneObject().parent(), shop->content.get());
    auto* rowButton = row.GetComponent<engine::Button>();
    ASSERT_NE(rowButton, nullptr);
    ASSERT_EQ(rowButton->onClickCalls.size(), 1u);
    EXPECT_EQ(rowButton->onClickCalls[0].target.get(), &row.sceneObject());
    EXPECT_EQ(rowButton->onClickCalls[0].component + "." + rowButton->onClickCalls[0].method,
              "UISkinItem.OnClick");
    EXPECT_EQ(row.image.get(), row.GetComponent<engine::Image>()) << "the frame is the row's own image";
    EXPECT_EQ(row.spUsing->path(), "UI/UISkin/using");
    EXPECT_EQ(row.spLock->path(), "UI/UISkin/lock");
    EXPECT_EQ(row.spUnlock->path(), "UI/UISkin/unlock");
    // The parts must lie inside the row, otherwise a clone would not bring its own copies of them.
    for (engine::SceneObject* part :
         {ObjectOf(row.imgPreview), ObjectOf(row.txtName), ObjectOf(row.txtCoin)}) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(IsUnder(part, &row.sceneObject()));
    }
    // Each clone's call is remapped to the clone itself.
    ASSERT_FALSE(shop->rows().empty());
    // The non-empty check before this loop keeps it from passing with no clones. A target still
    // pointing to the template would make every entry act on the hidden row.
    for (const auto& clone : shop->rows()) {
        auto* b = clone->GetComponent<engine::Button>();
        ASSERT_EQ(b->onClickCalls.size(), 1u);
        EXPECT_EQ(b->onClickCalls[0].target.get(), &clone->sceneObject());
    }
    ExpectNoErrors();
}

// Where each result screen's enter routine expects its objects, and that they end up shown and reachable.
TEST_F(ResultTemplatesTest, EnterRoutinesBringEachResultScreenFromItsStartToItsShownPlaces) {
    world.settings().SetInt(SettingsKeys::Coin, 500);
    // An object that slides up. The start is recorded before any time passes, and rise is the
    // distance in local units it must have covered at the end.
    struct Moved {
        engine::SceneObject* obj;
        engine::Vec3 start;
        float rise;
    };
    // An object that grows from scale 0 to the given end scale.
    struct Scaled {
        engine::SceneObject* obj;
        float end;
    };
    // The parts function picks out the title and the animated objects of one screen, so that a
    // single loop can check them all.
    struct Case {
        EUITYPE type;
        std::function<void(UIBase&, engine::SceneObject*&, std::vector<Scaled>&, std::vector<Moved>&)> parts;
    };
    // Must be called before the world is stepped, because it takes the current local position as
    // the start.
    auto moved = [](auto& ref, float rise) {
        engine::SceneObject* obj = ObjectOf(ref);
        return Moved{obj, obj->transform().localPosition(), rise};
    };
    const Case cases[] = {
        {EUITYPE::UIWin,
         [](UIBase& ui, engine::SceneObject*& title, std::vector<Scaled>& scaled, std::vector<Moved>&) {
             // A dynamic_cast to a reference throws std::bad_cast on the wrong type, so a
             // mismatched screen cannot go unnoticed.
             auto& win = dynamic_cast<UIWin&>(ui);
             title = win.transTitle.get();
             // This screen has no rising objects; its last parameter stays unused and the loop
             // over them later does nothing.
             scaled = {{ObjectOf(win.txtTitle), 1}, {ObjectOf(win.txtLevel), 1}, {ObjectOf(win.btnNext), 1}};
         }},
        {EUITYPE::UIFail,
         [&](UIBase& ui, engine::SceneObject*& title, std::vector<Scaled>& scaled,
             std::vector<Moved>& rising) {
             auto& fail = dynamic_cast<UIFail&>(ui);
             title = fail.transTitle.get();
             scaled = {{ObjectOf(fail.txtTitle), 1}, {ObjectOf(fail.txtProgress), 1}};
             rising = {moved(fail.btnCoin, 265), moved(fail.btnReplay, 245), moved(fail.btnHome, 250)};
         }},
        {EUITYPE::UIBonus,
         [&](UIBase& ui, engine::SceneObject*& title, std::vector<Scaled>& scaled,
             std::vector<Moved>& rising) {
             auto& bonus = dynamic_cast<UIBonus&>(ui);
             title = bonus.transTitle.get();
             scaled = {{ObjectOf(bonus.txtTitle), 1},
                       {ObjectOf(bonus.txtComplete), 1},
                       {bonus.transCoin.get(), 1},
                       {ObjectOf(bonus.btnNext), 2.5f}};
             rising = {moved(bonus.btnSkin, 270)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EUITYPEName(c.type));
        manager->OpenUI(c.type, nullptr);
        UIBase* ui = manager->FindUI(c.type);
        ASSERT_NE(ui, nullptr);
        engine::SceneObject* title = nullptr;
        std::vector<Scaled> scaled;
        std::vector<Moved> rising;
        // Runs straight after opening, with no step in between, so the positions it stores are the
        // starting ones.
        c.parts(*ui, title, scaled, rising);
        ASSERT_NE(title, nullptr);
        EXPECT_LE(title->transform().localPosition().x, -1000) << "the title slides in from out of sight";
        for (const Scaled& s : scaled) {
            ASSERT_NE(s.obj, nullptr);
            EXPECT_EQ(s.obj->transform().localScale().x, 0) << s.obj->name() << " is scaled in";
            EXPECT_EQ(s.obj->transform().localScale().y, 0) << s.obj->name() << " is scaled in";
        }

        // Three simulated seconds must outlast the longest enter routine here. If an animation is
        // made longer, this wait has to grow with it.
        world.StepSeconds(3.0f);
        EXPECT_NEAR(title->transform().localPosition().x, 0, 0.01f);
        engine::Rect titleRect = RectOf(title)->canvasRect();
        EXPECT_TRUE(CanvasBounds().Contains(titleRect.min()) && CanvasBounds().Contains(titleRect.max()));
        for (const Scaled& s : scaled) {
            EXPECT_NEAR(s.obj->transform().localScale().x, s.end, 0.001f) << s.obj->name();
        }
        for (const Moved& m : rising) {
            // Only the difference from the start is compared. For the coin button of the fail
            // screen, that is a final y 265 above the one recorded at opening.
            EXPECT_NEAR(m.obj->transform().localPosition().y - m.start.y, m.rise, 0.01f) << m.obj->name();
        }
        ExpectButtonsReachable(ui->sceneObject());
        // A point near the corner, away from the buttons. Any graphic found there is enough, as it
        // takes the press before the board does.
        engine::Graphic* middle = engine::UIEventSystem::RaycastTop(world.scene(), {5, 5});
        EXPECT_NE(middle, nullptr) << "the dim overlay keeps presses off the board";
        manager->CloseUI(c.type);
        world.Step();
    }
    ExpectNoErrors();
}

TEST_F(ResultTemplatesTest, FailButtonsRiseLevelAndTheSkinButtonOfTheBonusRisesFromOutOfSight) {
    auto* fail = Open<UIFail>(EUITYPE::UIFail);
    ASSERT_NE(fail, nullptr);
    world.StepSeconds(2.0f);
    // The two buttons rise by different amounts (245 and 250 in the test above), so their starting
    // heights must differ by 5 for them to end level.
    EXPECT_NEAR(RectOf(ObjectOf(fail->btnReplay))->canvasRect().center().y,
                RectOf(ObjectOf(fail->btnHome))->canvasRect().center().y, 0.01f)
        << "replay and home end side by side";
    manager->CloseUI(fail);
    world.Step();

    auto* bonus = Open<UIBonus>(EUITYPE::UIBonus);
    ASSERT_NE(bonus, nullptr);
    // The canvas has y = 0 at its bottom edge and y grows upwards. A top edge at or below 0.5
    // means the button is still out of sight below it.
    EXPECT_LE(RectOf(ObjectOf(bonus->btnSkin))->canvasRect().yMax(), 0.5f);
    world.StepSeconds(2.5f);
    engine::Rect skin = RectOf(ObjectOf(bonus->btnSkin))->canvasRect();
    engine::Rect next = RectOf(ObjectOf(bonus->btnNext))->canvasRect();
    EXPECT_GT(skin.y, 0);
    // The top of the shop button is compared with the bottom of the next button, which must
    // already have its final size by then.
    EXPECT_LT(skin.yMax(), next.y) << "the shop button sits under the grown next button";
    // The next button ends at scale 2.5, so 500 units on the canvas come from a rectangle about
    // 200 wide.
    EXPECT_NEAR(next.width, 500, 1) << "next grows to a main-action button";
}

// Follows the win screen from opening with a level name, through its fireworks, to a double press
// on next that must send one notification and close the screen.
TEST_F(ResultTemplatesTest, WinScreenShowsTheLevelPlaysItsFireworksAndSendsNextOnce) {
    auto* win = Open<UIWin>(EUITYPE::UIWin, [](UIWin& w) { w.Init("12"); });
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->txtLevel->text, "Level  12");
    // The fireworks are checked during the enter routine, one second in; the button is pressed
    // only after 2.5 seconds in all.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(win->eftFirework->isPlaying());
    EXPECT_GT(win->eftFirework->particleCount(), 0);
    world.StepSeconds(1.5f);
    win->btnNext->Press();
    // The second press comes with no step between, while the first is still being handled, and
    // must not send the notification again.
    win->btnNext->Press();
    world.StepSeconds(0.5f);
    EXPECT_EQ(recorder->Bodies(Notifications::Next).size(), 1u);
    EXPECT_EQ(manager->FindUI(EUITYPE::UIWin), nullptr);
    ExpectNoErrors();
}

// The cases stand on both sides of the price: 0 coins lack 200, 199 lack 1, and 200 are just
// enough.
TEST_F(ResultTemplatesTest, ReviveChargesFrom200CoinsAndBelowThatShakesAndSaysWhatIsMissing) {
    struct Case {
        int coins;
        const char* needMore;  // nullptr: the revive is paid
    };
    for (const Case c : {Case{0, "Need 200 more"}, Case{199, "Need 1 more"}, Case{200, nullptr}}) {
        SCOPED_TRACE(c.coins);
        // The recorder lives through all the cases, so what an earlier one sent would otherwise be
        // counted here.
        recorder->heard.clear();
        // Set before opening, so that the screen finds this balance from the start.
        world.settings().SetInt(SettingsKeys::Coin, c.coins);
        auto* fail = Open<UIFail>(EUITYPE::UIFail);
        ASSERT_NE(fail, nullptr);
        world.StepSeconds(1.5f);
        EXPECT_TRUE(fail->btnCoin->IsInteractable()) << "a press always gets an answer";
        fail->btnCoin->Press();
        if (c.needMore == nullptr) {
            world.StepSeconds(0.5f);
            auto charges = recorder->Bodies(Notifications::AddCoin);
            auto revives = recorder->Bodies(Notifications::Revive);
            ASSERT_EQ(charges.size(), 1u);
            EXPECT_EQ(charges[0].AsRecord<CoinData>()->score, -200);
            ASSERT_EQ(revives.size(), 1u);
            EXPECT_TRUE(revives[0].AsBool());
            EXPECT_EQ(manager->FindUI(EUITYPE::UIFail), nullptr);
            // A paid revive closes the screen by itself, so the part below, which closes it by
            // hand, is for the refused cases only.
            continue;
        }
        float tilt = 0;
        for (int frame = 0; frame < 20; ++frame) {
            world.Step();
            // The remainder folds angles into -180 to 180, so 355 degrees reads as -5 and counts
            // as a tilt of 5. The maximum is kept over 20 frames because a shaking button passes
            // through zero, and a single sample could miss the tilt.
            tilt = std::max(
                tilt, std::fabs(std::remainder(fail->btnCoin->transform().localEulerAngles().z, 360.0f)));
        }
        EXPECT_TRUE(recorder->Bodies(Notifications::AddCoin).empty());
        EXPECT_TRUE(recorder->Bodies(Notifications::Revive).empty());
        EXPECT_GT(tilt, 1.0f) << "the button shakes";
        EXPECT_TRUE(fail->txtNeedMore->sceneObject().activeSelf());
        EXPECT_EQ(fail->txtNeedMore->text, c.needMore);
        EXPECT_FALSE(fail->txtReason->sceneObject().activeSelf()) << "the line takes the reason's place";
        // The 20 frames above have already passed, so by the end of this wait the line has had
        // more than its full showing time.
        world.StepSeconds(CoinShortfall::kShownSeconds);
        EXPECT_FALSE(fail->txtNeedMore->sceneObject().activeSelf());
        EXPECT_TRUE(fail->txtReason->sceneObject().activeSelf());
        // Folded as above, so that an end angle of 360 counts as upright just like 0.
        EXPECT_NEAR(std::remainder(fail->btnCoin->transform().localEulerAngles().z, 360.0f), 0, 0.01f);
        manager->CloseUI(EUITYPE::UIFail);
        world.Step();
    }
    ExpectNoErrors();
}

// Two thirds is 66.67 percent and must show as 67, which tells rounding from cutting off. The ends
// 0 and 1 cover the range.
TEST_F(ResultTemplatesTest, FailInitShowsTheCompletedShareInWholePercent) {
    struct Case {
        float progress;
        const char* shown;
    };
    for (const Case c :
         {Case{2.0f / 3.0f, "Complete  67%"}, Case{1, "Complete  100%"}, Case{0, "Complete  0%"}}) {
        // Capturing the case by reference is fine because the callback runs inside Open, and the
        // text is read before any time passes.
        auto* fail = Open<UIFail>(EUITYPE::UIFail, [&](UIFail& f) { f.Init(c.progress); });
        ASSERT_NE(fail, nullptr);
        EXPECT_EQ(fail->txtProgress->text, c.shown);
        manager->CloseUI(fail);
        world.Step();
    }
}

// The label goes from 7 to 3 x 7 = 21, while the AddCoin notification carries only the difference,
// 21 - 7 = 14.
TEST_F(ResultTemplatesTest, TripleRewardOfSevenCoinsPaysFourteenAndCountsTheLabelTo21) {
    auto* bonus = Open<UIBonus>(EUITYPE::UIBonus, [](UIBonus& b) { b.Init(7); });
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->txtCoin->text, "7");
    world.StepSeconds(2.2f);
    // Through the template's button, as a player taps it.
    engine::Button* ads = nullptr;
    for (engine::Button* b : ShownButtons(bonus->sceneObject())) {
        // The triple-reward button is the only one on this screen with a handler stored in the
        // template, which is how it is told from the others.
        if (!b->onClickCalls.empty()) {
            ads = b;
        }
    }
    ASSERT_NE(ads, nullptr);
    ads->Press();
    // A second press while the first is running must not lead to a second payment.
    ads->Press();
    EXPECT_TRUE(bonus->uiCoins->activeSelf());
    // Together with the next step this brackets the payment: nothing yet at 2.2 s after the press,
    // exactly one at 2.4 s. A change to the coins' timing shows up here first.
    world.StepSeconds(2.2f);
    ASSERT_EQ(recorder->Bodies(Notifications::AddCoin).size(), 0u) << "paid 1.5 s after the last coin";
    world.StepSeconds(0.2f);
    auto paid = recorder->Bodies(Notifications::AddCoin);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].AsRecord<CoinData>()->score, 14);
    world.StepSeconds(0.3f);
    // World positions are used because the coins and the counter icon need not share a parent.
    engine::Vec3 counter = bonus->imgCoin->transform().position();
    for (const auto& coin : bonus->uiCoin) {
        EXPECT_FALSE(coin->activeSelf()) << coin->name() << " lands on the counter and hides";
        EXPECT_NEAR(coin->transform().position().x, counter.x, 0.01f) << coin->name();
        EXPECT_NEAR(coin->transform().position().y, counter.y, 0.01f) << coin->name();
    }
    EXPECT_EQ(bonus->txtCoin->text, "21");
    // The screen closes on its own and sends Next after the label has finished counting, 3.7 s
    // after the press in all.
    world.StepSeconds(1.0f);
    EXPECT_EQ(recorder->Bodies(Notifications::Next).size(), 1u);
    EXPECT_EQ(manager->FindUI(EUITYPE::UIBonus), nullptr);
    ExpectNoErrors();
}

// Both screens live in the middle layer, so their order there decides which is drawn on top and
// takes the presses.
TEST_F(ResultTemplatesTest, ShopOpenedFromTheBonusScreenCoversItAndHandsTheFocusBack) {
    auto* bonus = Open<UIBonus>(EUITYPE::UIBonus);
    ASSERT_NE(bonus, nullptr);
    world.StepSeconds(2.5f);
    bonus->btnSkin->Press();
    // Looked up with no step after the press, so the shop has to open within the press itself.
    auto* shop = dynamic_cast<UISkin*>(manager->FindUI(EUITYPE::UISkin));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(manager->CurrentUI(), shop);
    EXPECT_GT(shop->sceneObject().GetSiblingIndex(), bonus->sceneObject().GetSiblingIndex())
        << "drawn over it";
    world.Step();
    // Aims at the place of the bonus screen's next button, where a press would go through if the
    // shop did not cover it.
    engine::Vec2 next = RectOf(ObjectOf(bonus->btnNext))->screenRect().center();
    engine::Graphic* top = engine::UIEventSystem::RaycastTop(world.scene(), next);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(IsUnder(&top->sceneObject(), &shop->sceneObject())) << "the shop takes the presses";

    shop->btnClose->Press();
    world.Step();
    // Closing the shop must make the bonus screen current again and able to handle input, or the
    // player would be stuck on it.
    EXPECT_EQ(manager->CurrentUI(), bonus);
    EXPECT_TRUE(bonus->handleAble());
}

// Adds a known catalogue to the fixture, so that the order, prices and states of the rows can be
// stated exactly.
class ShopTemplateTest : public ResultTemplatesTest {
  protected:
    /// A catalogue of four skins, two owned (0 and 2), worn: 2.
    void StoreCatalogue() {
        // The adjacent literals join into one JSON text. Callers store it before opening the shop,
        // which builds its rows from it.
        world.settings().SetString(SettingsKeys::SkinData,
                                   R"({"GridData":[{"skinId":0,"coin":0,"isUnlock":true},)"
                                   R"({"skinId":1,"coin":100,"isUnlock":false},)"
                                   R"({"skinId":2,"coin":150,"isUnlock":true},)"
                                   R"({"skinId":3,"coin":250,"isUnlock":false}]})");
        world.settings().SetInt(SettingsKeys::CurSkin, 2);
    }

    // Finds a row by skin id rather than by position, since owned skins are listed first. Null for
    // an unknown id; the tests that use the result directly pass ids from the stored catalogue.
    UISkinItem* RowOf(UISkin& shop, int skinId) {
        for (const auto& row : shop.rows()) {
            if (row->skinData->skinId == skinId) {
                return row.get();
            }
        }
        return nullptr;
    }

    // Looks at the label's own active flag, not at whether its parents are shown.
    static bool Shown(const engine::Ref<engine::Text>& label) { return label->sceneObject().activeSelf(); }
};

TEST_F(ShopTemplateTest, ListsOwnedSkinsFirstInAGridThatScrollsAndEachRowShowsItsState) {
    StoreCatalogue();
    auto* shop = Open<UISkin>(EUITYPE::UISkin);
    ASSERT_NE(shop, nullptr);
    world.Step();
    ASSERT_EQ(shop->rows().size(), 4u);
    std::vector<int> order;
    for (const auto& row : shop->rows()) {
        order.push_back(row->skinData->skinId);
    }
    // Owned skins 0 and 2 come before 1 and 3, each group in rising id. The worn skin 2 is not
    // moved to the front.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3}));

    // A row shows either a state label or a price, never both, and its frame sprite changes with
    // the state.
    struct Case {
        int id;
        const char* name;  // nullptr: the label is hidden
        const char* price;
        const char* frame;
    };
    for (const Case c :
         {Case{0, "USE", nullptr, "UI/UISkin/unlock"}, Case{2, "USING", nullptr, "UI/UISkin/using"},
          Case{1, nullptr, "100", "UI/UISkin/lock"}, Case{3, nullptr, "250", "UI/UISkin/lock"}}) {
        SCOPED_TRACE(c.id);
        UISkinItem* row = RowOf(*shop, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row->txtName), c.name != nullptr);
        EXPECT_EQ(Shown(row->txtCoin), c.price != nullptr);
        if (c.name != nullptr) {
            EXPECT_EQ(row->txtName->text, c.name);
        }
        if (c.price != nullptr) {
            EXPECT_EQ(row->txtCoin->text, c.price);
        }
        EXPECT_EQ(row->image->sprite->path(), c.frame);
        EXPECT_EQ(row->imgPreview->sprite->path(), "UI/UISkin/Skin/" + std::to_string(c.id));
    }
    EXPECT_EQ(shop->curItem.get(), RowOf(*shop, 2));

    // The rows are laid out in a grid inside the list, none over another, the first row at the top.
    auto* scroll = shop->content->parent()->parent()->GetComponent<engine::ScrollRect>();
    // The ScrollRect is expected two levels above the content, so a template nested differently
    // fails here.
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->vertical);
    EXPECT_FALSE(scroll->horizontal);
    ASSERT_NE(scroll->viewRect(), nullptr);
    engine::Rect view = scroll->viewRect()->canvasRect();
    engine::Rect content = RectOf(shop->content.get())->canvasRect();
    std::vector<engine::Rect> cells;
    for (const auto& row : shop->rows()) {
        cells.push_back(RectOf(&row->sceneObject())->canvasRect());
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // Rows must lie fully inside the content, but are held to the visible view only sideways:
        // the list scrolls vertically, so lower rows may be out of view.
        EXPECT_TRUE(content.Contains(cells[i].min()) && content.Contains(cells[i].max())) << i;
        EXPECT_GE(cells[i].x, view.x) << i;
        EXPECT_LE(cells[i].xMax(), view.xMax()) << i;
        for (size_t j = i + 1; j < cells.size(); ++j) {
            EXPECT_FALSE(Overlap(cells[i], cells[j])) << i << " and " << j;
        }
    }
    EXPECT_NEAR(cells[0].yMax(), cells[1].yMax(), 0.01f) << "the first two share the top row";
    EXPECT_LE(cells[0].yMax(), view.yMax());
    // The first row may start at most 60 units below the top of the view, which would fail if the
    // list opened scrolled down.
    EXPECT_GE(cells[0].yMax(), view.yMax() - 60);
    ExpectButtonsReachable(shop->sceneObject());
    ExpectNoErrors();
}

// Follows one purchase from the locked row through the buy panel to its results: coins,
// notifications, row labels, confetti, sound and the stored skin.
TEST_F(ShopTemplateTest, PurchaseChargesThePriceOnceAndPutsTheSkinOnWithConfettiAndItsSound) {
    StoreCatalogue();
    // The audio manager is created before the shop opens, so that the purchase has somewhere to
    // play its sound and the test can look at its sources.
    auto* audio = world.scene().CreateObject("Audio")->AddComponent<AudioManager>();
    // 300 coins cover the 250 of skin 3 and leave 50, but would not cover it twice.
    world.settings().SetInt(SettingsKeys::Coin, 300);
    auto* shop = Open<UISkin>(EUITYPE::UISkin);
    ASSERT_NE(shop, nullptr);
    world.Step();
    EXPECT_EQ(shop->txtCoin->text, "300");
    EXPECT_FALSE(shop->buyPanel->activeSelf());
    EXPECT_EQ(shop->buyBg->transform().localScale().x, 0) << "the buy panel grows from nothing";

    UISkinItem* locked = RowOf(*shop, 3);
    locked->GetComponent<engine::Button>()->Press();
    // Gives the panel time to finish growing; its buttons are checked for reach only at full size.
    world.StepSeconds(0.4f);
    EXPECT_TRUE(shop->buyPanel->activeSelf());
    EXPECT_NEAR(shop->buyBg->transform().localScale().x, 1, 0.001f);
    EXPECT_EQ(shop->txtPay->text, "250");
    EXPECT_EQ(shop->txtPay->color, engine::Color::White());
    EXPECT_EQ(shop->imgPreview->sprite->path(), "UI/UISkin/Skin/3");
    ExpectButtonsReachable(*shop->buyPanel);
    // No particles before the purchase, so those counted afterwards must come from it.
    EXPECT_EQ(shop->eftConfetti->particleCount(), 0);

    shop->btnBuy->Press();
    // The second press tests that the price is taken and the skin put on only once.
    shop->btnBuy->Press();
    world.Step();
    for (auto* colour : shop->eftConfetti->sceneObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        EXPECT_GT(colour->particleCount(), 0) << colour->sceneObject().name();
    }
    // Must hold before the count below: if the clip were null, sources without a clip would match
    // it.
    ASSERT_NE(shop->buyClip, nullptr);
    auto sources = audio->sceneObject().GetComponents<engine::AudioSource>();
    EXPECT_EQ(
        std::count_if(sources.begin(), sources.end(), [&](auto* s) { return s->clip == shop->buyClip; }), 1)
        << "one sound for one purchase";
    world.StepSeconds(0.5f);
    EXPECT_EQ(world.settings().GetInt(SettingsKeys::Coin, 0), 50);
    EXPECT_EQ(shop->txtCoin->text, "50");
    auto spent = recorder->Bodies(Notifications::JustAdd);
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].AsInt(), -250);
    auto worn = recorder->Bodies(Notifications::ChangeSkin);
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0].AsInt(), 3);
    EXPECT_EQ(locked->txtName->text, "USING");
    EXPECT_EQ(RowOf(*shop, 2)->txtName->text, "USE");
    EXPECT_FALSE(shop->buyPanel->activeSelf());
    // Buying changes the ownership flag but leaves the listed price as it was.
    std::shared_ptr<SkinData> bought = SkinManager::Instance().GetSkinData(3);
    EXPECT_TRUE(bought->isUnlock);
    EXPECT_EQ(bought->coin, 250);
    ExpectNoErrors();
}

// No balance is stored here, so the player has no coins. The refused purchase must leave the
// balance alone and send nothing.
TEST_F(ShopTemplateTest, WithoutCoinsThePriceIsGreyAndBuySaysHowManyAreMissing) {
    StoreCatalogue();
    auto* shop = Open<UISkin>(EUITYPE::UISkin);
    ASSERT_NE(shop, nullptr);
    world.Step();
    RowOf(*shop, 1)->GetComponent<engine::Button>()->Press();
    world.StepSeconds(0.4f);
    EXPECT_EQ(shop->txtPay->color, (engine::Color{0.65f, 0.65f, 0.65f, 1}));
    shop->btnBuy->Press();
    world.Step();
    EXPECT_EQ(world.settings().GetInt(SettingsKeys::Coin, 0), 0);
    EXPECT_TRUE(recorder->Bodies(Notifications::JustAdd).empty());
    EXPECT_TRUE(shop->txtNeedMore->sceneObject().activeSelf());
    // With no coins the missing amount equals the whole price, so skin 1 gives "Need 100 more".
    EXPECT_EQ(shop->txtNeedMore->text, "Need " + shop->txtPay->text + " more");
    EXPECT_EQ(shop->eftConfetti->particleCount(), 0) << "nothing bought, nothing to celebrate";
    world.StepSeconds(CoinShortfall::kShownSeconds);
    EXPECT_FALSE(shop->txtNeedMore->sceneObject().activeSelf());

    // The buy panel and the shop are closed separately: the first button only hides the panel, the
    // second closes the screen.
    shop->btnCloseBuyPanel->Press();
    world.StepSeconds(0.4f);
    EXPECT_FALSE(shop->buyPanel->activeSelf());
    shop->btnClose->Press();
    world.Step();
    EXPECT_EQ(manager->FindUI(EUITYPE::UISkin), nullptr);
}

// The grid lays out rows added after it woke, skips inactive ones and sizes its rectangle to the rows.
TEST_F(ResultTemplatesTest, GridLayoutPlacesActiveChildrenWhenTheirCountChanges) {
    engine::SceneObject* list = world.scene().CreateObject("List");
    list->SetParent(&manager->UIRoot->sceneObject(), false);
    auto* rect = list->AddComponent<engine::RectTransform>();
    // Anchored along the parent's top edge with the pivot at the top centre, so the list grows
    // downwards and child positions are measured from that point.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    auto* grid = list->AddComponent<engine::GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->columns = 2;
    grid->paddingTop = 5;
    grid->paddingBottom = 7;
    // The active flag is set last, after the child has joined the list, so inactive children are
    // present in it but must be skipped.
    auto addChild = [&](bool active) {
        engine::SceneObject* child = world.scene().CreateObject("Cell");
        child->AddComponent<engine::RectTransform>();
        child->SetParent(list, false);
        child->SetActive(active);
        return child->GetComponent<engine::RectTransform>();
    };
    // Added first, so it holds the first place among the children and must take the first cell
    // once activated.
    engine::RectTransform* hidden = addChild(false);
    std::vector<engine::RectTransform*> cells = {addChild(true), addChild(true), addChild(true)};
    world.Step();

    // Two columns of 100 with a gap of 10 make 210, so the cell centres lie at -105 + 50 = -55 and
    // at 55. The first row's centre is 5 + 25 = 30 below the top, the next one 50 + 20 further
    // down, at -100.
    const engine::Vec2 expected[] = {{-55, -30}, {55, -30}, {-55, -100}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->anchoredPosition(), expected[i]) << i;
        EXPECT_EQ(cells[i]->sizeDelta(), (engine::Vec2{100, 50}));
    }
    EXPECT_EQ(hidden->sizeDelta(), (engine::Vec2{100, 100})) << "an inactive child is left alone";
    // Top padding, two rows with one gap and bottom padding: 132.
    EXPECT_NEAR(rect->rect().height, 5 + 50 + 20 + 50 + 7, 0.001f);

    cells.push_back(addChild(true));
    world.Step();
    // The fourth cell fills the free place in the second row, so its y matches the third.
    EXPECT_EQ(cells[3]->anchoredPosition(), (engine::Vec2{55, -100}));
    hidden->sceneObject().SetActive(true);
    world.Step();
    // The number of children stays the same here and only the active ones change, from four to
    // five, which must be enough for a new layout.
    EXPECT_EQ(hidden->anchoredPosition(), (engine::Vec2{-55, -30})) << "activated, it takes its place";
    // Five cells in two columns need three rows with two gaps: 5 + 150 + 40 + 7 = 202.
    EXPECT_NEAR(rect->rect().height, 5 + 3 * 50 + 2 * 20 + 7, 0.001f);
}

// A dialog together with one of the buttons that close it.
struct DialogCase {
    EUITYPE type;
    std::function<engine::Button*(UIBase&)> close;
};

// Dialogs with two closing buttons are listed twice, so each button is tried on a newly opened
// dialog.
const DialogCase kDialogs[] = {
    {EUITYPE::UISetting, [](UIBase& ui) { return dynamic_cast<UISetting&>(ui).btnClose.get(); }},
    {EUITYPE::UIStar, [](UIBase& ui) { return dynamic_cast<UIStar&>(ui).btnClose.get(); }},
    {EUITYPE::UIStar, [](UIBase& ui) { return dynamic_cast<UIStar&>(ui).btnSure.get(); }},
    {EUITYPE::UIRestore, [](UIBase& ui) { return dynamic_cast<UIRestore&>(ui).btnClose.get(); }},
    {EUITYPE::UIRestore, [](UIBase& ui) { return dynamic_cast<UIRestore&>(ui).btnOk.get(); }},
};

TEST_F(ResultTemplatesTest, EachDialogGrowsInAndClosesOnceOnADoublePress) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(EUITYPEName(c.type));
        manager->OpenUI(c.type, nullptr);
        UIBase* dialog = manager->FindUI(c.type);
        ASSERT_NE(dialog, nullptr);
        // The animated panel is found by its object name, so renaming it in a template breaks this
        // test.
        engine::SceneObject* bg = dialog->sceneObject().Find("Bg");
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->transform().localScale().x, 0) << "the panel grows from nothing";
        world.StepSeconds(0.4f);
        EXPECT_NEAR(bg->transform().localScale().x, 1, 0.001f);
        // Checked at full size, as the buttons shrink and grow along with the panel.
        ExpectButtonsReachable(dialog->sceneObject());

        engine::Button* button = c.close(*dialog);
        ASSERT_NE(button, nullptr);
        button->Press();
        // Pressed again while the dialog is on its way out. The close must happen once and leave
        // no warning in the log.
        button->Press();
        world.StepSeconds(0.5f);
        EXPECT_EQ(manager->FindUI(c.type), nullptr);
        EXPECT_TRUE(world.log().Messages(engine::LogLevel::Warning).empty())
            << world.log().Messages(engine::LogLevel::Warning).front();
    }
    ExpectNoErrors();
}

// First a prompt opened without an action and dismissed, then one with an action and confirmed.
// Dismissing must leave no FiveStar key, so having been asked is not stored as having rated.
TEST_F(ResultTemplatesTest, RatingPromptRunsItsActionOnlyWhenGivenOneAndRateOpensTheStorePage) {
    test::ShippedStorePage page(world, "https://games.test/grideater");
    auto* star = Open<UIStar>(EUITYPE::UIStar);
    ASSERT_NE(star, nullptr);
    // Pressed with no step after opening, so closing must work even before the panel has grown.
    star->btnClose->Press();
    world.StepSeconds(0.5f);
    EXPECT_EQ(manager->FindUI(EUITYPE::UIStar), nullptr);
    EXPECT_FALSE(world.settings().HasKey(SettingsKeys::FiveStar));

    int ran = 0;
    star = Open<UIStar>(EUITYPE::UIStar, [&](UIStar& s) { s.Init([&] { ++ran; }); });
    ASSERT_NE(star, nullptr);
    star->btnSure->Press();
    // Read straight after the press; the action runs only at the end of the closing animation,
    // within the next half second.
    EXPECT_EQ(ran, 0) << "the action waits for the dialog to close";
    world.StepSeconds(0.5f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(world.settings().GetInt(SettingsKeys::FiveStar, 0), 1);
    EXPECT_EQ(world.platform().openedUrls(), (std::vector<std::string>{"https://games.test/grideater"}));
    ExpectNoErrors();
}

// Regaining the focus may make the prompt accept presses again while it is already shrinking, and
// a second press then must not run the action twice.
TEST_F(ResultTemplatesTest, AShrinkingPromptThatRegainsTheFocusClosesAndRunsItsActionOnce) {
    int ran = 0;
    auto* star = Open<UIStar>(EUITYPE::UIStar, [&](UIStar& s) { s.Init([&] { ++ran; }); });
    ASSERT_NE(star, nullptr);
    star->btnClose->Press();
    // Another dialog comes and goes on top while the prompt shrinks: the prompt gets the focus back.
    manager->OpenUI(EUITYPE::UIRestore, nullptr);
    manager->CloseUI(manager->FindUI(EUITYPE::UIRestore));
    // The rest of the test depends on this: if the prompt were not current again, the second press
    // would prove nothing.
    ASSERT_EQ(manager->CurrentUI(), star);
    star->btnClose->Press();
    world.StepSeconds(0.5f);
    EXPECT_EQ(ran, 1);
}

// Only the sound switch is stored, as off; vibration is left unset to show its default.
TEST_F(ResultTemplatesTest, SettingsShowsEachStoredSwitchOnOneSpot) {
    world.settings().SetInt(SettingsKeys::SFX, 0);
    auto* setting = Open<UISetting>(EUITYPE::UISetting);
    ASSERT_NE(setting, nullptr);
    EXPECT_FALSE(setting->btnSFX->sceneObject().activeSelf());
    EXPECT_TRUE(setting->btnSFXOFF->sceneObject().activeSelf());
    EXPECT_TRUE(setting->btnShake->sceneObject().activeSelf()) << "vibration defaults to on";
    EXPECT_FALSE(setting->btnShakeOFF->sceneObject().activeSelf());
    // The on and off buttons replace each other, so they must share a position or the switch would
    // jump when pressed.
    EXPECT_EQ(RectOf(ObjectOf(setting->btnSFX))->anchoredPosition(),
              RectOf(ObjectOf(setting->btnSFXOFF))->anchoredPosition());
    EXPECT_EQ(RectOf(ObjectOf(setting->btnShake))->anchoredPosition(),
              RectOf(ObjectOf(setting->btnShakeOFF))->anchoredPosition());
    // The press must swap the buttons and store the new value at once, as no step follows before
    // the checks.
    setting->btnSFXOFF->Press();
    EXPECT_TRUE(setting->btnSFX->sceneObject().activeSelf());
    EXPECT_EQ(world.settings().GetInt(SettingsKeys::SFX, 0), 1);
}

}  // namespace
