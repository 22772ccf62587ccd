/*
 * Checks that a source's playing time and its backend voice agree when it is played, looped,
 * restarted, paused or deactivated. The fixture makes a headless backend current and gives one
 * source a half-second clip built in memory, so no file or sound device is needed; the tests then
 * step the world and compare.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        engine::AudioBackend::SetCurrent(&backend);
        source = world.scene().CreateObject("Speaker")->AddComponent<engine::AudioSource>();
        source->clip = std::make_shared<engine::AudioClip>("eat.wav", 0.5f, 1, 44100);
        source->clip->SetPath("Audios/eat");
    }
    // Pause and current backend are shared by the whole process, so they are reset here. The
    // backend member is destroyed before world, and the scene must not be torn down with a dead
    // backend still current.
    ~AudioSourceTest() override {
        engine::AudioListener::SetPause(false);
        engine::AudioBackend::SetCurrent(nullptr);
    }
    test::Harness world{0.01f};
    engine::HeadlessAudioBackend backend;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthUnlessLooping) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend.played(), (std::vector<std::string>{"eat"}));
    world.StepSeconds(0.45f);
    EXPECT_TRUE(source->isPlaying());
    // The tolerance is one 0.01 second step and a little for rounding.
    EXPECT_NEAR(source->time(), 0.45f, 0.011f);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.playingCount(), 0) << "the voice is stopped too";

    source->loop = true;
    source->Play();
    world.StepSeconds(1.2f);
    EXPECT_TRUE(source->isPlaying());
    // Two full rounds of the 0.5 second clip fit into 1.2 seconds, which leaves 0.2.
    EXPECT_NEAR(source->time(), 0.2f, 0.011f);
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndVolumeAppliesAtOnce) {
    source->Play();
    world.StepSeconds(0.3f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(backend.playingCount(), 1) << "one voice per source";
    source->SetVolume(0);
    EXPECT_FLOAT_EQ(backend.voices().begin()->second.volume, 0);
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(source->volume(), 1) << "clamped to 0..1";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.playingCount(), 0);
}

TEST_F(AudioSourceTest, PausedListenerFreezesTheClockAndGameTimeScaleDoesNot) {
    source->Play();
    engine::AudioListener::SetPause(true);
    EXPECT_TRUE(backend.paused());
    // Four times the clip's length: without the pause the sound would have ended long before.
    world.StepSeconds(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    engine::AudioListener::SetPause(false);
    engine::Time::SetTimeScale(0);
    // Longer than the clip, so it must end here although game time stands still.
    world.StepSeconds(0.6f);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(source->isPlaying()) << "sound runs on real time";
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
    source->Play();
    source->sceneObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.playingCount(), 0);
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source cannot play";
}

}  // namespace
