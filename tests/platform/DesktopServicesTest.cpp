// Only a build with the desktop platform has these.
#ifdef GRIDEATER_HAS_DESKTOP

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/data/Resources.h"
#include "platform/DesktopFixture.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/InterfaceAtlas.h"
#include "platform/desktop/SdlMixerBackend.h"

#include <algorithm>
#include <sstream>

namespace desktoptest {
namespace {

class DesktopServicesTest : public DesktopFixture {};

TEST_F(DesktopServicesTest, ScreenIsTheWindowsDrawableSize) {
    Open();
    EXPECT_EQ(engine::Platform::Current().screenWidth(), kWidth);
    EXPECT_EQ(engine::Platform::Current().screenHeight(), kHeight);
}

TEST_F(DesktopServicesTest, OnlyWebAddressesAreOpened) {
    Open();
    // The list mixes schemes other than web ones with an https address that holds a space, so a
    // right scheme alone is not enough to be opened.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://example.org/x",
                                "https://example.org/a b"}) {
        // Each address needs a log of its own: without the clearing, the first refusal would
        // satisfy the check for the addresses after it.
        world.log().Clear();
        EXPECT_FALSE(engine::Platform::Current().OpenURL(address)) << address;
        EXPECT_TRUE(world.log().Contains("refused to open")) << address;
    }
}

TEST_F(DesktopServicesTest, WithoutASoundDeviceClipsStayTimedAndOneWarningIsLogged) {
    // Set before Open() so that the driver name is in place when the desktop starts. The last
    // argument overwrites a value the environment already has.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Open();
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(world.log().Contains("no sound device"));
    // The cast yields null for a backend of another class, so this proves that the headless one
    // took over.
    EXPECT_NE(dynamic_cast<engine::HeadlessAudioBackend*>(&engine::AudioBackend::Current()), nullptr);

    auto clip = engine::Resources::Load<engine::AudioClip>("Audios/button");
    ASSERT_TRUE(clip);
    auto* source = world.scene().CreateObject("Sound")->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->Play();
    // A tenth of a second past the clip's end: with no device to finish the sound, the source must
    // stop by the clip's length alone.
    world.StepSeconds(clip->length() + 0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(DesktopServicesTest, MixerPlaysClipsAndReportsABrokenFileOnce) {
    Open();
    auto* mixer = dynamic_cast<platform::SdlMixerBackend*>(&engine::AudioBackend::Current());
    ASSERT_NE(mixer, nullptr) << "SDL's dummy sound driver gives the mixer a device";

    auto clip = engine::Resources::Load<engine::AudioClip>("Audios/button");
    ASSERT_TRUE(clip);
    auto voice = mixer->Play(*clip, 0.5f, false);
    EXPECT_NE(voice, 0u);
    mixer->SetVolume(voice, 0.1f);
    mixer->Stop(voice);
    // The first voice has already been stopped, so a mixer that handed freed ids out again could
    // return the same number here.
    EXPECT_NE(mixer->Play(*clip, 1, true), voice) << "voice ids are never reused";

    // Nothing creates this file in the data directory, so loading it fails. Play answers 0, which
    // stands for no voice, both times, while the error is logged once.
    engine::AudioClip missing(world.dataDir() / "missing.wav", 1, 1, 44100);
    EXPECT_EQ(mixer->Play(missing, 1, false), 0u);
    EXPECT_EQ(mixer->Play(missing, 1, false), 0u);
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Error).size(), 1u);
}

TEST(FontLibraryTest, NormalStyleTakesTheRegularSiblingAndAnUnknownFontFallsBackWithOneWarning) {
    engine::LogCapture log;
    platform::InterfaceAtlas atlas;
    platform::FontLibrary fonts(platform::kDefaultFontFile, atlas);
    ASSERT_TRUE(fonts.Open());
    platform::TextCache* bold = fonts.For("", true);
    platform::TextCache* regular = fonts.For("", false);
    EXPECT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    // Asking again for the same font and style gives the same cache, not a second one.
    EXPECT_EQ(fonts.For("", false), regular);

    // An unknown name falls back within the requested style, here to the bold cache. The second
    // request gets the same answer without a second warning.
    EXPECT_EQ(fonts.For("NoSuchFont.ttf", true), bold);
    EXPECT_EQ(fonts.For("NoSuchFont.ttf", true), bold);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("NoSuchFont.ttf"));
}

TEST(FrameStatsTest, SummaryLineCarriesTheLargestScenePassOfItsWindow) {
    std::ostringstream out;
    platform::FrameStats stats(out);
    // The three frame times average (10 + 20 + 30) / 3 = 20.00 ms with 30.00 as the largest. The 7
    // draw calls come from frame 2, so the line must keep a maximum apart from frame 3's own 4.
    stats.Add(1, {3, 2, 2000, 0, 0.010}, 0.0);
    stats.Add(2, {7, 2, 2000, 40, 0.020}, 0.5);
    stats.Add(3, {4, 2, 2000, 0, 0.030}, 1.1);
    EXPECT_NE(out.str().find("frame 3: 3D pass 4 draw calls (max 7)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("frame time 20.00 ms (max 30.00) over 3 frames"), std::string::npos)
        << out.str();
    // No sample was added since the line was written, so the flush must leave the output with its
    // single line break.
    stats.Flush(3);
    std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "nothing new to report";
}

}  // namespace
}  // namespace desktoptest

#endif  // GRIDEATER_HAS_DESKTOP
