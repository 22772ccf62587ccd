/*
 * Runs a particle effect from its emission through to the death of its last particle. Tick hands
 * frame time to Advance, which moves and ages particles, removes expired ones and asks Emit for
 * new ones, while Play and Simulate go through Restart when a fresh run is needed. state_ and
 * emitting_ are separate: a stopped effect emits nothing, but its remaining particles keep moving
 * until they expire.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {

namespace {
constexpr float kMaxStep = 1.0f / 30.0f;

/// Particles draw from their own generator so that effects never shift the game's random sequence.
float NextUnit(uint64_t& state) {
    // Xorshift maps zero to zero for ever, so the state must be seeded before the first call,
    // which Emit does.
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, and a float
    // holds each of them exactly.
    return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
}

Vec3 RandomDirection(uint64_t& rng) {
    // An even z together with an even angle spreads directions evenly over the sphere; picking two
    // angles evenly would crowd the poles.
    float z = NextUnit(rng) * 2 - 1;
    float a = NextUnit(rng) * 2 * kPi;
    float r = std::sqrt(std::fmax(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

void ParticleSystem::Reflect(Fields& f) {
    f("duration", duration)("looping", looping)("playOnAwake", playOnAwake)("burstCount", burstCount)(
        "rateOverTime", rateOverTime)("startLifetime", startLifetime)("startSpeed", startSpeed)(
        "startSpeedMin", startSpeedMin)("startSize", startSize)("endSizeFactor", endSizeFactor)(
        "startColor", startColor)("endColor", endColor)("gravity", gravity)("shape", shape)(
        "coneAngle", coneAngle)("radius", radius)("maxParticles", maxParticles);
}

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
    sceneObject().scene().System<ParticleSimulation>().Add(*this);
    sceneObject().scene().Registry<ParticleSystem>().Add(*this);
    // An effect that was playing or paused when disabled carries on from there, and leftover
    // particles are not wiped by a new start.
    if (playOnAwake && isStopped() && particles_.empty()) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    sceneObject().scene().Registry<ParticleSystem>().Remove(*this);
    if (auto* sim = sceneObject().scene().FindSystem<ParticleSimulation>()) {
        sim->Remove(*this);
    }
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) {
        fn(*ps);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A paused effect resumes with its particles and time intact; only a stopped one starts
        // over, which also clears particles left from the last run.
        if (ps.state_ == State::Stopped) {
            ps.Restart();
        }
        ps.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.state_ = State::Stopped;
        ps.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            ps.particles_.clear();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A stopped effect whose last particles are still in the air can be frozen as well.
        if (ps.state_ == State::Playing || !ps.particles_.empty()) {
            ps.state_ = State::Paused;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForSelfAndChildren(withChildren, [t, restart](ParticleSystem& ps) {
        bool wasPlaying = ps.state_ == State::Playing;
        if (restart || ps.state_ == State::Stopped) {
            ps.Restart();
        }
        ps.Advance(t);
        // Reads state_ again because Advance may just have stopped a playing effect. In the other
        // cases the effect is held still, so that Tick does not move it on.
        ps.state_ = wasPlaying && !restart ? ps.state_ : State::Paused;
        // A finished effect must not stay paused, or Play would resume an empty run instead of
        // restarting.
        if (ps.state_ == State::Paused && !ps.emitting_ && ps.particles_.empty()) {
            ps.state_ = State::Stopped;
        }
    });
}

void ParticleSystem::Tick(float dt) {
    if (state_ == State::Paused || dt <= 0) {
        return;
    }
    if (state_ == State::Stopped && particles_.empty()) {
        return;
    }
    Advance(dt);
}

// Leaves state_ alone, so callers set it themselves. The burst comes last, once the old particles
// no longer count towards maxParticles.
void ParticleSystem::Restart() {
    particles_.clear();
    time_ = 0;
    emitDebt_ = 0;
    emitting_ = true;
    Emit(burstCount);
}

void ParticleSystem::Advance(float dt) {
    while (dt > 0) {
        // Long frames are cut into pieces so that motion and emission stay fine-grained: 0.05 s
        // becomes one step of about 0.033 and one of 0.017.
        float step = std::fmin(dt, kMaxStep);
        dt -= step;
        for (Particle& p : particles_) {
            p.age += step;
            // Velocity changes before position, so gravity already acts within the same step;
            // swapping the two lines would alter the paths.
            p.velocity += gravity * step;
            p.position += p.velocity * step;
            float k = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
            p.color = Color::Lerp(startColor, endColor, k);
            // With endSizeFactor 0.5 a particle is at 0.75 of its start size halfway through its
            // life.
            p.size = startSize * (1 + (endSizeFactor - 1) * k);
        }
        // Expired particles go before Emit runs, which frees their places under maxParticles.
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
        if (!emitting_) {
            if (state_ == State::Playing && particles_.empty()) {
                state_ = State::Stopped;
            }
            continue;
        }
        time_ += step;
        // Carries the fraction over between steps: 10 per second at 1/60 s adds about 0.17 each
        // time, so roughly every sixth step emits one. Without the carry, low rates would never
        // emit.
        emitDebt_ += rateOverTime * step;
        int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        if (time_ >= duration) {
            if (looping) {
                // Keeps the overshoot, so 1.01 in a 1-second loop continues at 0.01 and loops do
                // not drift. The lower bound avoids fmod by zero, which gives NaN.
                time_ = std::fmod(time_, std::fmax(duration, 1e-3f));
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Emit(int count) {
    if (rng_ == 0) {
        rng_ = 0x9E3779B97F4A7C15ull ^ (instanceId() * 0xBF58476D1CE4E5B9ull);
    }
    uint64_t& rng = rng_;
    Vec3 origin = transform().position();
    Quat rotation = transform().rotation();
    float lo = std::fmin(startSpeedMin, startSpeed), hi = std::fmax(startSpeedMin, startSpeed);
    // Particles beyond the limit are lost, not postponed, because Advance has already taken them
    // off emitDebt_.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec3 dir;
        if (shape == Shape::Cone) {
            // The cone opens around the object's local +y, with coneAngle measured from that axis.
            // The square root offsets the crowding near the axis that an even pick would cause.
            float spread = coneAngle * kDeg2Rad * std::sqrt(NextUnit(rng));
            float around = NextUnit(rng) * 2 * kPi;
            Vec3 local{std::sin(spread) * std::cos(around), std::cos(spread),
                       std::sin(spread) * std::sin(around)};
            dir = rotation * local;
        } else {
            dir = RandomDirection(rng);
        }
        Particle p;
        // Positions are in world space, so particles already emitted stay behind when the object
        // moves.
        p.position = origin + RandomDirection(rng) * (radius * NextUnit(rng));
        p.velocity = dir * (lo + (hi - lo) * NextUnit(rng));
        p.color = startColor;
        p.size = startSize;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

}  // namespace engine
