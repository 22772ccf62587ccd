// Every screen of the game keeps what it shows inside the window and clear of its unsafe edges, from 9:21
// portrait to 21:9 landscape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/UIGame.h"
#include "screens/UIManager.h"
#include "support/Harness.h"

namespace {

struct Screen {
    int width;
    int height;
    // No insets unless a case gives them, which makes the safe area the whole window.
    engine::SafeAreaInsets insets{};
};

// An object counts as being under itself, so the scrolled content's own rectangle is left out too.
// The walk ends with false once it runs past the topmost parent.
bool IsUnder(const engine::SceneObject* obj, const engine::SceneObject* ancestor) {
    for (; obj != nullptr; obj = obj->parent()) {
        if (obj == ancestor) {
            return true;
        }
    }
    return false;
}

/// Drawn or pressable elements of the screen; what scrolls inside a view is clipped by the view,
/// so only the view itself is checked there.
std::vector<engine::RectTransform*> ShownElements(engine::SceneObject& screen) {
    std::vector<engine::SceneObject*> scrolled;
    for (engine::ScrollRect* view : screen.GetComponentsInChildren<engine::ScrollRect>()) {
        // A view without content has nothing to leave out. The view's own object is not under its
        // content, so it stays among the checked ones.
        if (view->content) {
            scrolled.push_back(&view->content->sceneObject());
        }
    }
    std::vector<engine::RectTransform*> shown;
    for (engine::RectTransform* rect : screen.GetComponentsInChildren<engine::RectTransform>()) {
        engine::SceneObject& obj = rect->sceneObject();
        auto* graphic = obj.GetComponent<engine::Graphic>();
        auto* button = obj.GetComponent<engine::Button>();
        // A graphic with an alpha of zero can't be seen, so its place doesn't matter unless it can
        // be pressed.
        bool drawn = graphic != nullptr && graphic->isDrawn() && graphic->alpha() > 0;
        // Counts without a visible graphic as well: the player must be able to reach whatever
        // answers a press.
        bool pressable = button != nullptr && button->IsInteractable();
        bool clipped = false;
        for (engine::SceneObject* content : scrolled) {
            clipped = clipped || IsUnder(&obj, content);
        }
        if ((drawn || pressable) && !clipped) {
            shown.push_back(rect);
        }
    }
    return shown;
}

TEST(ScreenFitTest, EveryShownElementOfEveryScreenLiesInsideTheWindowsSafeArea) {
    // The last two: a phone with a notch and a home indicator, upright and turned.
    const Screen screens[] = {{900, 2100},
                              {300, 1000},
                              {450, 975},
                              {1080, 2338},
                              {1080, 1917},
                              {540, 960},
                              {1080, 1920},
                              {768, 1024},
                              {1000, 1000},
                              {1920, 1080},
                              {2100, 900},
                              {2520, 1080},
                              {1170, 2532, {141, 0, 102, 0}},
                              {2532, 1170, {0, 141, 63, 141}}};
    const EUITYPE types[] = {EUITYPE::UIMainMenu, EUITYPE::UIGame, EUITYPE::UIWin,    EUITYPE::UIFail,
                             EUITYPE::UIBonus,    EUITYPE::UISkin, EUITYPE::UISetting};
    for (const Screen& s : screens) {
        // A new world for each window size, so the screens are built at that size and nothing
        // carries over from the one before.
        test::Harness world;
        // Size and insets are set before the manager exists, so no screen is laid out for another
        // window first.
        world.platform().SetScreenSize(s.width, s.height);
        world.platform().SetSafeAreaInsets(s.insets);
        auto* manager = world.scene().CreateObject("UIManager")->AddComponent<UIManager>();
        for (EUITYPE type : types) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " " + EUITYPEName(type));
            manager->OpenUI(type, nullptr);
            UIBase* ui = manager->FindUI(type);
            ASSERT_NE(ui, nullptr);
            // Let the opening animations settle; the HUD is checked with its settings panel down.
            world.StepSeconds(3);
            // The cast gives null for the other screens, which are measured as they stand.
            if (auto* hud = dynamic_cast<UIGame*>(ui)) {
                hud->btnSetting->Press();
                // Gives the settings panel time to come to rest before it is measured.
                world.StepSeconds(1);
            }
            // The y axis runs upwards: the bottom inset is the lower limit and the top inset comes
            // off the height. With 102 at the bottom and 141 at the top, a window 2532 high leaves
            // y from 102 to 2391.
            const engine::Rect safe = engine::Rect::MinMax(
                {static_cast<float>(s.insets.left), static_cast<float>(s.insets.bottom)},
                {static_cast<float>(s.width - s.insets.right), static_cast<float>(s.height - s.insets.top)});
            for (engine::RectTransform* rect : ShownElements(ui->sceneObject())) {
                engine::Rect r = rect->screenRect();
                // Half a pixel of tolerance for the rounding of scaled coordinates.
                const float slack = 0.5f;
                EXPECT_TRUE(r.x >= safe.x - slack && r.y >= safe.y - slack &&
                            r.xMax() <= safe.xMax() + slack && r.yMax() <= safe.yMax() + slack)
                    << rect->sceneObject().name() << " at (" << r.x << ", " << r.y << ")-(" << r.xMax()
                    << ", " << r.yMax() << ")";
            }
            // A dialog's dim darkens the whole window, what lies under a notch too.
            for (engine::SceneObject* child : ui->sceneObject().children()) {
                // Looks at the screen's direct children alone; a screen without a child of this
                // name skips the check.
                auto* dim = child->name() == "Dim" ? child->GetComponent<engine::Image>() : nullptr;
                if (dim != nullptr) {
                    // Corners 0 and 2 are the lower left and the upper right one. They are
                    // compared with the window's edges and not with the safe area, which the dim
                    // has to exceed where there are insets.
                    auto drawn = dim->rectTransform()->LocalRectToScreen(dim->drawRect());
                    EXPECT_TRUE(drawn[0].x <= 0.5f && drawn[0].y <= 0.5f && drawn[2].x >= s.width - 0.5f &&
                                drawn[2].y >= s.height - 0.5f)
                        << "the dim leaves an edge of the window undimmed";
                }
            }
            // Closed and stepped before the next type opens, so each screen is measured without
            // the previous one on show.
            manager->CloseUI(ui);
            world.Step();
        }
    }
}

}  // namespace
