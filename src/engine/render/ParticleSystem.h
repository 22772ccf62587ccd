#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/data/EnumRange.h"

namespace engine {

/// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

/// A particle effect: bursts and a steady stream of particles that fly off, fall under gravity
/// and fade from startColor to endColor. Particles live in world space as data; the renderer
/// draws them as camera-facing squares of their size. It advances on game time in the particle
/// system each frame; Simulate advances it by any time (an effect that plays while the game is paused).
class ParticleSystem : public Component {
  public:
    enum class Shape { Sphere = 0, Cone = 1 };
    enum class StopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

    /// Seconds of one cycle of emission; a looping system starts a new cycle after it.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    /// Particles emitted at the start of each cycle, and per second during it.
    int burstCount = 30;
    float rateOverTime = 0;
    float startLifetime = 1;
    /// Speed is drawn from [startSpeedMin, startSpeed] (both equal for a fixed speed).
    float startSpeed = 5;
    float startSpeedMin = 5;
    float startSize = 0.2f;
    /// Size at the end of a particle's life, as a multiple of its start size.
    float endSizeFactor = 1;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    /// Acceleration in world units per second squared.
    Vec3 gravity{0, -9.81f, 0};
    Shape shape = Shape::Sphere;
    /// Cone opening half-angle in degrees, around the object's local +y.
    float coneAngle = 25;
    /// Particles start within this distance of the object.
    float radius = 0;
    int maxParticles = 1000;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Advances by t seconds (in steps of at most 1/30 s); restart starts the effect over from
    /// its beginning first. Simulating a stopped system starts it, and leaves it paused unless
    /// it was playing.
    void Simulate(float t, bool withChildren = false, bool restart = false);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return emitting_; }
    /// Whether it plays or still has particles.
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// One frame of game time while playing (the particle system calls it).
    void Tick(float dt);

  private:
    friend class LiveList<ParticleSystem>;
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn fn);
    void Advance(float dt);
    void Emit(int count);
    void Restart();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint64_t rng_ = 0;
    std::vector<Particle> particles_;
    LiveSlot liveSlot_;
};

template <>
struct EnumRange<ParticleSystem::Shape> {
    static constexpr ParticleSystem::Shape kFirst = ParticleSystem::Shape::Sphere,
                                           kLast = ParticleSystem::Shape::Cone;
};

}  // namespace engine
