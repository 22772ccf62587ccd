// In-scene pop-ups: templates on the canvas, button indexes reported as message types.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/NativeSceneDialog.h"
#include "services/NativeSceneMessage.h"
#include "services/NativeSceneRateUs.h"
#include "services/ZentikUtil.h"
#include "support/Harness.h"

namespace {

using zentik::NativeMessageType;
using zentik::ZentikUtil;

// Gives each test a scene with one canvas, the parent under which pop-ups appear. Tests open one
// through Show, press its buttons by name and compare what Record's callback collected in
// reported.
class PopupTest : public ::testing::Test {
  protected:
    PopupTest() {
        canvas = h.scene().CreateObject("UI");
        canvas->AddComponent<engine::Canvas>();
    }

    // The callback keeps a pointer to the fixture and appends instead of overwriting, so a type
    // reported twice shows up as two entries.
    zentik::NativeCallback Record() {
        return [this](NativeMessageType t) { reported.push_back(t); };
    }
    // Any kind other than "message" or "dialog" opens the rating pop-up, so a misspelt kind does
    // not fail here.
    void Show(const std::string& kind, zentik::NativeCallback callback) {
        ZentikUtil& util = ZentikUtil::Instance();
        if (kind == "message") {
            util.ShowMessage("Note", "Saved", "Fine", std::move(callback));
        } else if (kind == "dialog") {
            util.ShowDialog("Quit?", "Leave the level", "Leave", "Stay", std::move(callback));
        } else {
            util.ShowRateUs("Enjoying it?", "Rate the game", "Rate", "Later", "Never", std::move(callback));
        }
    }
    // Children follow the order of opening: index 0 is the oldest pop-up still on the canvas.
    engine::SceneObject* Popup(int index = 0) const { return canvas->GetChild(index); }
    static std::string Label(engine::SceneObject* popup, const std::string& path) {
        return popup->Find(path)->GetComponent<engine::Text>()->text;
    }
    static void Press(engine::SceneObject* popup, const std::string& button) {
        popup->Find("Panel/" + button)->GetComponent<engine::Button>()->Press();
    }

    test::Harness h;
    engine::SceneObject* canvas;
    std::vector<NativeMessageType> reported;
};

TEST_F(PopupTest, EachButtonReportsItsTypeAndClosesThePopupAndItsHolder) {
    // The holder is a scene object separate from the pop-up on the canvas, found by the name in
    // the last column. Both have to disappear, so both are checked.
    const struct {
        const char* kind;
        const char* button;
        NativeMessageType expected;
        const char* holder;
    } cases[] = {
        {"message", "OkButton", NativeMessageType::OK, "NativeSceneMessage"},
        {"dialog", "YesButton", NativeMessageType::YES, "NativeSceneDialog"},
        {"dialog", "NoButton", NativeMessageType::NO, "NativeSceneDialog"},
        {"rate", "RateButton", NativeMessageType::RATE, "NativeSceneRateUs"},
        {"rate", "RemindButton", NativeMessageType::REMIND, "NativeSceneRateUs"},
        {"rate", "DeclinedButton", NativeMessageType::DECLINED, "NativeSceneRateUs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.button);
        reported.clear();
        Show(c.kind, Record());
        // A count of one also proves that the previous round left nothing on the canvas.
        ASSERT_EQ(canvas->childCount(), 1);
        ASSERT_NE(h.scene().Find(c.holder), nullptr);
        Press(Popup(), c.button);
        EXPECT_EQ(reported, std::vector<NativeMessageType>{c.expected});
        // The report arrives during the press itself, but the removal is only checked after a
        // step, when the closed objects have left the scene.
        h.Step();
        EXPECT_EQ(canvas->childCount(), 0);
        EXPECT_EQ(h.scene().Find(c.holder), nullptr);
    }
    EXPECT_FALSE(h.log().HasErrors());
}

TEST_F(PopupTest, TheTextsGoIntoTheTemplatesLabels) {
    Show("rate", Record());
    engine::SceneObject* popup = Popup();
    // The suffix shows that the canvas received a copy of the template, not the template itself.
    EXPECT_EQ(popup->name(), "ScenePopupRateUS(Clone)");
    EXPECT_EQ(Label(popup, "Panel/Title"), "Enjoying it?");
    EXPECT_EQ(Label(popup, "Panel/Message"), "Rate the game");
    EXPECT_EQ(Label(popup, "Panel/RateButton/Label"), "Rate");
    EXPECT_EQ(Label(popup, "Panel/RemindButton/Label"), "Later");
    EXPECT_EQ(Label(popup, "Panel/DeclinedButton/Label"), "Never");
    Show("dialog", Record());
    // The rating pop-up is still open as child 0, so the dialog is child 1.
    EXPECT_EQ(Label(Popup(1), "Panel/NoButton/Label"), "Stay");
}

TEST_F(PopupTest, TwoPopupsStackAndEachReportsToItsOwnCallback) {
    std::vector<std::string> heard;
    // Each callback tags its entry with its own name. The numbers are the enum's values: 1 for YES
    // and 2 for NO, so "second 2" means that the second dialog was declined.
    Show("dialog",
         [&](NativeMessageType t) { heard.push_back("first " + std::to_string(static_cast<int>(t))); });
    Show("dialog",
         [&](NativeMessageType t) { heard.push_back("second " + std::to_string(static_cast<int>(t))); });
    ASSERT_EQ(canvas->childCount(), 2);
    EXPECT_EQ(h.scene().FindObjectsOfType<zentik::NativeSceneDialog>().size(), 2u);

    Press(Popup(1), "NoButton");
    h.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"second 2"});
    ASSERT_EQ(canvas->childCount(), 1);
    // Once the step has removed the second dialog, the first one, still at index 0, must work with
    // its own callback.
    Press(Popup(0), "YesButton");
    EXPECT_EQ(heard, (std::vector<std::string>{"second 2", "first 1"}));
}

TEST_F(PopupTest, APressAfterTheFirstReportsNothingMore) {
    Show("dialog", Record());
    engine::SceneObject* popup = Popup();
    Press(popup, "YesButton");
    // No step runs between the presses, so the closed pop-up and its buttons still exist and the
    // second press does get through. Only the first may report.
    Press(popup, "NoButton");
    EXPECT_EQ(reported, std::vector<NativeMessageType>{NativeMessageType::YES});
}

// Closing must not depend on having someone to report to: both the pop-up and its holder go even
// though no callback was given.
TEST_F(PopupTest, WithoutACallbackTheButtonsOnlyClose) {
    Show("message", nullptr);
    Press(Popup(), "OkButton");
    h.Step();
    EXPECT_EQ(canvas->childCount(), 0);
    EXPECT_EQ(h.scene().Find("NativeSceneMessage"), nullptr);
}

TEST_F(PopupTest, AnUnknownIndexReportsNothingButTheHolderStillGoes) {
    Show("dialog", Record());
    Show("message", Record());
    auto* dialog = h.scene().FindObjectOfType<zentik::NativeSceneDialog>();
    auto* message = h.scene().FindObjectOfType<zentik::NativeSceneMessage>();
    // Calling the holder directly allows an index that no button sends. The index arrives as text;
    // the dialog has no type for 7 and stays silent, while the message reports OK without regard
    // to the index.
    dialog->OnNativeCallback("7");
    EXPECT_TRUE(reported.empty());
    message->OnNativeCallback("7");
    EXPECT_EQ(reported, std::vector<NativeMessageType>{NativeMessageType::OK}) << "a message is OK whatever";
    h.Step();
    EXPECT_EQ(h.scene().FindObjectOfType<zentik::NativeSceneDialog>(), nullptr);
    EXPECT_EQ(h.scene().FindObjectOfType<zentik::NativeSceneMessage>(), nullptr);
}

// The object has no Canvas component, so only the fallback by name can find it.
TEST(PopupCanvasTest, AnObjectNamedCanvasServesWhenNoCanvasComponentExists) {
    test::Harness h;
    engine::SceneObject* named = h.scene().CreateObject("Canvas");
    ZentikUtil::Instance().ShowMessage("t", "m", "ok", nullptr);
    EXPECT_EQ(named->childCount(), 1);
}

// The holder is created before the canvas is looked up, so a failed lookup leaves it in the scene
// as the only root, without children and without ever calling back.
TEST(PopupCanvasTest, WithoutACanvasNothingIsShownAndTheEmptyHolderStays) {
    test::Harness h;
    bool called = false;
    ZentikUtil::Instance().ShowDialog("t", "m", "y", "n", [&](NativeMessageType) { called = true; });
    h.Step();
    EXPECT_TRUE(h.log().Contains("获取 canvas 节点失败原因："));
    engine::SceneObject* holder = h.scene().Find("NativeSceneDialog");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(h.scene().roots().size(), 1u);
    EXPECT_FALSE(called);
}

}  // namespace
