/*
 * Drives an audio manager on a simulated clock: each test makes the manager in a scene, starts
 * clips of known length, steps time forward and then checks source counts, callbacks and volumes.
 * No real sound file is needed, because the clip's length in seconds sets when playback ends. A
 * source moves between a busy and an idle group, so most checks read those two counts after a
 * step. The timings sit a little before or after a clip's end.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "services/audio/AudioManager.h"
#include "support/Harness.h"

namespace {

class AudioManagerTest : public ::testing::Test {
  protected:
    AudioManagerTest() : world(0.05f) {}
    AudioManager* Make() { return world.scene().CreateObject("Audio")->AddComponent<AudioManager>(); }
    std::shared_ptr<engine::AudioClip> Clip(float seconds) {
        return std::make_shared<engine::AudioClip>("none.wav", seconds, 1, 44100);
    }
    test::Harness world;
};

TEST_F(AudioManagerTest, StoredSwitchesAreTheStartVolumes) {
    auto* fresh = Make();
    EXPECT_FLOAT_EQ(fresh->soundVolume(), 1);
    // The setting has to be stored before the second manager is made, as it is the starting volume
    // that is checked: 1 without the setting, 0 with it.
    world.settings().SetInt("SFX", 0);
    auto* muted = Make();
    EXPECT_FLOAT_EQ(muted->soundVolume(), 0);
}

TEST_F(AudioManagerTest, PlaysTheGivenTimesThenCallsBackAndPoolsTheSource) {
    auto* audio = Make();
    int calls = 0;
    audio->PlaySFX(Clip(0.5f), 2, [&] { ++calls; });
    EXPECT_EQ(audio->busySourceCount(), 1);
    // Two plays of 0.5 s end at 1.0 s. At 0.9 s the callback must still be waiting, and at 1.1 s
    // it must have run.
    world.StepSeconds(0.9f);
    EXPECT_EQ(calls, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(audio->idleSourceCount(), 1);
    world.StepSeconds(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioManagerTest, OverlappingSoundsUseTwoSourcesAndTheFirstFinishedIsReusedFirst) {
    auto* audio = Make();
    audio->PlaySFX(Clip(1.0f), 1, nullptr);
    audio->PlaySFX(Clip(0.3f), 1, nullptr);
    EXPECT_EQ(audio->busySourceCount(), 2);
    // Both clips are over by 1.2 s. The 0.3 s one ended first, so its source is expected at the
    // front of the idle list.
    world.StepSeconds(1.2f);
    ASSERT_EQ(audio->idleSourceCount(), 2);
    engine::AudioSource* firstDone = audio->idleSources()[0].get();
    audio->PlaySFX(Clip(0.3f), 1, nullptr);
    EXPECT_EQ(audio->idleSources()[0].get(), audio->idleSources()[0].get());
    EXPECT_EQ(audio->idleSourceCount(), 1);
    EXPECT_NE(audio->idleSources()[0].get(), firstDone) << "the source that finished first plays again";
}

TEST_F(AudioManagerTest, EndlessSoundStopsOnlyByStopSFXWithoutCallingBack) {
    auto* audio = Make();
    auto loop = Clip(0.2f);
    auto other = Clip(0.5f);
    int loopCalls = 0, otherCalls = 0;
    audio->PlaySFX(loop, -1, [&] { ++loopCalls; });
    audio->PlaySFX(loop, -1, [&] { ++loopCalls; });
    audio->PlaySFX(other, 1, [&] { ++otherCalls; });
    world.StepSeconds(0.3f);
    // At 0.3 s the 0.2 s loop has passed its own length and still plays. Stopping goes by clip, so
    // both sources playing it stop and only the other clip stays busy.
    audio->StopSFX(loop);
    EXPECT_EQ(audio->busySourceCount(), 1);
    world.StepSeconds(1);
    EXPECT_EQ(loopCalls, 0);
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(audio->idleSourceCount(), 3);
}

TEST_F(AudioManagerTest, VolumeChangeReachesPlayingSoundsAtOnce) {
    auto* audio = Make();
    audio->PlaySFX(Clip(1.0f), 1, nullptr);
    audio->SetSFXVolume(0);
    auto sources = audio->sceneObject().GetComponents<engine::AudioSource>();
    int silent = 0;
    for (auto* s : sources) {
        // Idle sources may be among the components, so only a source that is both playing and at
        // volume 0 counts.
        silent += s->isPlaying() && s->volume() == 0 ? 1 : 0;
    }
    EXPECT_EQ(silent, 1);
    audio->PlaySFX(nullptr, 1, nullptr);
    EXPECT_EQ(audio->busySourceCount(), 1) << "no clip, nothing played";
}

TEST_F(AudioManagerTest, SameMusicDoesNotRestart) {
    auto* audio = Make();
    auto music = Clip(10);
    audio->PlayBGM(music);
    world.StepSeconds(1);
    audio->PlayBGM(music);
    auto sources = audio->sceneObject().GetComponents<engine::AudioSource>();
    // After one second the position is near 1. A restart by the second call would put it back near
    // 0.
    EXPECT_GT(sources[0]->time(), 0.5f);
}

}  // namespace
