/*
 * Drives one particle effect by hand through Simulate and by game time through Play, and checks
 * particle counts, ages and the playing state. The fixture fixes speed, lifetime and gravity so
 * that positions follow from simple arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "support/Harness.h"

namespace {

using engine::ParticleSystem;

class RenderParticleTest : public ::testing::Test {
  protected:
    RenderParticleTest() {
        auto* obj = world.scene().CreateObject("Firework");
        obj->transform().SetPosition({1, 2, 3});
        ps = obj->AddComponent<ParticleSystem>();
        ps->burstCount = 20;
        ps->startLifetime = 1;
        // With equal minimum and maximum speed and no gravity, a particle is exactly 4 times its
        // age away from the emitter.
        ps->startSpeed = ps->startSpeedMin = 4;
        ps->gravity = {0, 0, 0};
        ps->duration = 0.5f;
    }
    test::Harness world;
    ParticleSystem* ps = nullptr;
};

TEST_F(RenderParticleTest, SimulateAdvancesTheBurstByTheGivenTime) {
    // Half of the one-second lifetime: the distance is 4 * 0.5 = 2 and the colour is midway
    // through its fade.
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 20);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR((p.position - engine::Vec3{1, 2, 3}).Length(), 2, 1e-3f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-3f) << "halfway from start to end colour";
    }
    EXPECT_TRUE(ps->isPaused()) << "simulating a stopped effect leaves it paused";
    // Brings the total to 1.1 seconds, past the lifetime of 1, so the whole burst is gone.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // The last argument restarts the effect. The new burst is 0.25 seconds old and therefore still
    // complete.
    ps->Simulate(0.25f, false, true);
    EXPECT_EQ(ps->particleCount(), 20) << "restart emits the burst again";
}

TEST_F(RenderParticleTest, PlayRunsOnGameTimeAndSimulateKeepsItGoingWhilePaused) {
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    world.StepSeconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 20);
    engine::Time::SetTimeScale(0);
    float age = ps->particles()[0].age;
    world.Step(10);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, age) << "game time stopped";
    ps->Simulate(0.2f);  // what an effect that ignores the pause does every frame
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->particles()[0].age, age + 0.2f, 1e-4f);
    engine::Time::SetTimeScale(1);
    // The particles have now aged about 0.5 + 0.2 + 0.5 = 1.2 seconds, beyond their lifetime of 1.
    world.StepSeconds(0.5f);
    EXPECT_FALSE(ps->isPlaying()) << "a one-shot effect ends when its last particle dies";
}

TEST_F(RenderParticleTest, StopLetsParticlesDieOutAndLoopingEmitsEveryCycle) {
    ps->looping = true;
    ps->rateOverTime = 10;
    ps->Play();
    // Cycles last 0.5 seconds, so bursts come at about 0, 0.5 and 1.0. The first has died by 1.25,
    // while the two later ones leave about 40 particles besides the stream.
    world.StepSeconds(1.25f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 20) << "bursts of later cycles and the steady stream";
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int left = ps->particleCount();
    EXPECT_GT(left, 0);
    // Slightly longer than one lifetime, so even a particle emitted just before Stop has died.
    world.StepSeconds(1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticleTest, ChildrenFollowOnlyWhenAsked) {
    auto* child = world.scene().CreateObject("Spark", &ps->sceneObject())->AddComponent<ParticleSystem>();
    // The second argument decides whether child effects are simulated too; Play further down
    // includes them without being asked.
    ps->Simulate(0.1f, false);
    EXPECT_EQ(child->particleCount(), 0);
    ps->Simulate(0.1f, true);
    EXPECT_EQ(child->particleCount(), child->burstCount);
    ps->Play();
    EXPECT_TRUE(child->isPlaying());
}

}  // namespace
