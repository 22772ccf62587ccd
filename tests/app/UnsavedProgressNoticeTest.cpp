/*
 * Checks that a settings store unable to write brings up a notice above the other screens, and
 * that a working store brings up none. Both tests go through one helper, which loads the game
 * scene, asks for the notice and steps three frames.
 */
#include <gtest/gtest.h>

#include "app/UnsavedProgressNotice.h"
#include "engine/data/Template.h"
#include "services/ScenePopupMessage.h"
#include "support/Harness.h"

namespace {

zentik::ScenePopupMessage* NoticeAfterFirstFrames(test::Harness& h) {
    EXPECT_TRUE(engine::LoadScene(h.scene(), "Scenes/Game"));
    app::UnsavedProgressNotice::AddIfNeeded();
    h.Step(3);
    return h.scene().FindObjectOfType<zentik::ScenePopupMessage>();
}

TEST(UnsavedProgressNoticeTest, AStoreThatKeepsNothingIsShownOverTheFirstScreen) {
    test::Harness h;
    test::TempDir dir;
    auto unsaved = engine::SettingsStore::Open(dir.path());  // a folder: nothing can be written
    ASSERT_FALSE(unsaved->KeepsProgress());
    engine::SettingsStore::SetCurrent(unsaved.get());

    auto* popup = NoticeAfterFirstFrames(h);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->message.find("cannot be saved"), std::string::npos) << popup->message;
    engine::SceneObject& shown = popup->sceneObject();
    EXPECT_EQ(shown.GetSiblingIndex(), shown.parent()->childCount() - 1) << "drawn over every screen";
    // The harness's store is made current again before unsaved is destroyed, as the current store
    // is kept as a plain pointer.
    engine::SettingsStore::SetCurrent(&h.settings());
}

TEST(UnsavedProgressNoticeTest, AStoreThatKeepsProgressShowsNothing) {
    test::Harness h;
    EXPECT_EQ(NoticeAfterFirstFrames(h), nullptr);
}

}  // namespace
