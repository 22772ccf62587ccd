/*
 * Checks that an effect already playing when the time scale drops to zero keeps ageing and
 * finishes, while one that was never played stays idle.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/UnpauseParticleSystem.h"
#include "support/Harness.h"

namespace {

engine::ParticleSystem* MakeEffect(test::Harness& world) {
    auto* obj = world.scene().CreateObject("Effect");
    auto* system = obj->AddComponent<engine::ParticleSystem>();
    system->duration = 1.2f;
    system->burstCount = 20;
    system->startLifetime = 2;
    obj->AddComponent<UnpauseParticleSystem>();
    return system;
}

TEST(UnpauseParticleSystemTest, WhileTimeIsStoppedAStartedEffectGoesOnAndAnIdleOneStaysIdle) {
    test::Harness world;
    engine::ParticleSystem* idle = MakeEffect(world);
    engine::ParticleSystem* started = MakeEffect(world);
    // Only this effect is played, so the other shows whether the component starts anything by
    // itself.
    started->Play();
    world.Step();
    const float age = started->particles().at(0).age;

    engine::Time::SetTimeScale(0);
    world.Step(30);
    EXPECT_EQ(idle->particleCount(), 0) << "a pause in play set the effect off";
    EXPECT_FALSE(idle->isPlaying());
    ASSERT_GT(started->particleCount(), 0);
    EXPECT_GT(started->particles().at(0).age, age + 0.4f) << "a started effect runs on real time";

    // Once it has run its course it stays over.
    world.Step(240);
    EXPECT_EQ(started->particleCount(), 0);
    EXPECT_FALSE(started->isPlaying());
    // The time scale is static state shared by the whole process, so it is put back for the tests
    // that follow.
    engine::Time::SetTimeScale(1);
}

}  // namespace
