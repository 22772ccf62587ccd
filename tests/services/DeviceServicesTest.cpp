// The switches with their notifications, the URL opener, vibration and reachability.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Facade.h"
#include "framework/Mediator.h"
#include "services/TapEngine.h"
#include "services/ZentikUtil.h"
#include "support/Harness.h"

namespace {

using zentik::ZentikUtil;
using zentik::framework::Facade;
using zentik::framework::INotification;

// Records each switch notification as "name=value" in order of arrival, so a test can compare a
// whole sequence at once and also notice extra or missing messages.
class SwitchListener : public zentik::framework::Mediator {
  public:
    SwitchListener() : Mediator(std::string("SwitchListener"), {}) {}
    std::vector<std::string> ListNotificationInterests() override {
        return {ZentikUtil::MSG_SWITCH_SOUND, ZentikUtil::MSG_SWITCH_MUSIC, ZentikUtil::MSG_SWITCH_VIBRATION};
    }
    void HandleNotification(INotification& n) override {
        // Reads the body as a bool, which fits only because the three switch messages are the sole
        // interests listed above.
        heard.push_back(n.name() + "=" + (n.body().AsBool() ? "true" : "false"));
    }
    std::vector<std::string> heard;
};

// The caller gets the same listener that the facade holds, so it can read what was heard later on.
std::shared_ptr<SwitchListener> Listen() {
    auto listener = std::make_shared<SwitchListener>();
    Facade::getInstance().RegisterMediator(listener);
    return listener;
}

/// Identity of a file's current content: a write replaces the file, so the inode changes.
ino_t InodeOf(const std::filesystem::path& file) {
    struct stat st {};
    // Gives 0 when the file can't be read, so a caller must rule out 0 before it compares two
    // results.
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(DeviceServicesTest, SwitchesDefaultOnAndAnnounceEachChangeOnce) {
    test::Harness h;
    auto listener = Listen();
    ZentikUtil& util = ZentikUtil::Instance();
    EXPECT_TRUE(util.SoundEnabled());
    EXPECT_TRUE(util.MusicEnabled());
    EXPECT_TRUE(util.VibrationEnabled());

    util.SetSoundEnabled(false);
    util.SetMusicEnabled(false);
    util.SetVibrationEnabled(false);
    // Sound goes off and on again, so four changes must give four messages, with the last one
    // true.
    util.SetSoundEnabled(true);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"MSG_SWITCH_SOUND=false", "MSG_SWITCH_MUSIC=false",
                                        "MSG_SWITCH_VIBRATION=false", "MSG_SWITCH_SOUND=true"}));
    EXPECT_TRUE(util.SoundEnabled());
    EXPECT_FALSE(util.MusicEnabled());
    // Reads the stored file directly, which shows that the change was saved and not just kept in
    // memory.
    EXPECT_FALSE(
        util.ReadFromPersistentData<ZentikUtil::LocalStorageTypeData<bool>>("ls_music_switch.json").data);
}

TEST(DeviceServicesTest, SettingASwitchToItsCurrentValueSendsAndWritesNothing) {
    test::Harness h;
    auto listener = Listen();
    ZentikUtil& util = ZentikUtil::Instance();
    util.SetSoundEnabled(true);  // the getter's first read creates the file with the default
    auto file = h.dataDir() / "ls_sound_switch.json";
    ino_t before = InodeOf(file);
    // Without this check a missing file would give 0 both times, and the comparison for an
    // unchanged file would pass for the wrong reason.
    ASSERT_NE(before, 0u);
    util.SetSoundEnabled(true);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(InodeOf(file), before);
    // The counterpart to the check above: a real change must replace the file, which proves that
    // the inode does reveal a write.
    util.SetSoundEnabled(false);
    EXPECT_NE(InodeOf(file), before);
}

TEST(DeviceServicesTest, TheVibrationSwitchAndVibrateEnabledAreIndependent) {
    test::Harness h;
    auto listener = Listen();
    ZentikUtil& util = ZentikUtil::Instance();
    util.SetVibrateEnabled(false);
    EXPECT_FALSE(util.IsVibrateEnabled());
    EXPECT_TRUE(util.VibrationEnabled());
    EXPECT_TRUE(listener->heard.empty()) << "SetVibrateEnabled sends nothing";
    // Now the two are set the other way round, so neither can be following the other in either
    // direction.
    util.SetVibrationEnabled(false);
    util.SetVibrateEnabled(true);
    EXPECT_TRUE(util.IsVibrateEnabled());
    EXPECT_FALSE(util.VibrationEnabled());
}

TEST(DeviceServicesTest, VibrateGoesToThePlatformOnlyWhileVibrateIsEnabled) {
    test::Harness h;
    ZentikUtil& util = ZentikUtil::Instance();
    util.Vibrate(zentik::VibrateType::NORMAL);
    util.Vibrate(zentik::VibrateType::PEEK);
    ASSERT_EQ(h.platform().vibrations().size(), 2u);
    // Entries stand in call order, so the first is the normal vibration and the second the peek.
    EXPECT_GT(h.platform().vibrations()[0], h.platform().vibrations()[1]) << "a peek is shorter";
    util.SetVibrateEnabled(false);
    util.Vibrate(zentik::VibrateType::CONTINUE);
    // Still two entries: the third call was dropped because vibrating had been switched off just
    // before it.
    EXPECT_EQ(h.platform().vibrations().size(), 2u);
}

TEST(DeviceServicesTest, OpenUrlPassesOnlyWebAddresses) {
    test::Harness h;
    ZentikUtil& util = ZentikUtil::Instance();
    util.OpenURL("https://example.com/grideater");
    util.OpenURL("http://example.com/a");
    util.OpenURL("");
    util.OpenURL("file:///etc/passwd");
    util.OpenURL("javascript:alert(1)");
    // A web address with a space in it is refused too, so the right scheme alone is not enough.
    util.OpenURL("https://example.com/a b");
    EXPECT_EQ(h.platform().openedUrls(),
              (std::vector<std::string>{"https://example.com/grideater", "http://example.com/a"}));
    // Four addresses are refused but three warnings are expected, so the two counts differ by
    // design of this check.
    EXPECT_EQ(h.log().Messages(engine::LogLevel::Warning).size(), 3u);
}

TEST(DeviceServicesTest, ReachabilityFollowsThePlatformAndTheTapEngineIsAbsent) {
    test::Harness h;
    ZentikUtil& util = ZentikUtil::Instance();
    h.platform().SetInternetReachable(false);
    EXPECT_FALSE(util.IsNetworkReachability());
    h.platform().SetInternetReachable(true);
    EXPECT_TRUE(util.IsNetworkReachability());
    EXPECT_FALSE(util.IsSupportTapEngine());
    // With no tap engine these calls must do nothing, and in particular must not fall back to
    // ordinary vibration, as the empty list below shows.
    util.TapEngineImpact(zentik::TapEngineImpactType::HEAVY);
    util.TapEngineNotification(zentik::TapEngineNotificationType::ERROR);
    util.TapEngineSelection();
    EXPECT_TRUE(h.platform().vibrations().empty());
}

TEST(DeviceServicesTest, TheUtilityIsRegisteredUnderItsName) {
    test::Harness h;
    ZentikUtil& util = ZentikUtil::Instance();
    // Both accessors must give one object. Were there two, listeners and switches could end up
    // working with different state.
    EXPECT_EQ(&ZentikUtil::getInstance(), &util);
    EXPECT_TRUE(Facade::getInstance().HasMediator("ZentikUtil"));
}

}  // namespace
