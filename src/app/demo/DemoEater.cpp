/*
 * Moves the eater and reacts to the cubes it touches. Update picks one of two movers per frame,
 * Follow during a drag or Wander before the first one, while the spin runs as a separate endless
 * tween. A trigger contact leads through KnockOff to Burst, which draws on the pool filled in
 * Start, and to the HUD's counter.
 */
#include "app/demo/DemoEater.h"

#include <algorithm>
#include <cmath>

#include "app/demo/DemoHud.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

void DemoEater::Reflect(engine::Fields& f) {
    f("moveSpeed", moveSpeed)("boundsMin", boundsMin)("boundsMax", boundsMax)("spinSeconds", spinSeconds)(
        "wanderRadius", wanderRadius)("wanderSeconds", wanderSeconds)("hud", hud)("burst", burst)(
        "burstCopies", burstCopies)("goodBurstColor", goodBurstColor)("badBurstColor", badBurstColor);
}

void DemoEater::Start() {
    if (spinSeconds > 0) {
        engine::Tween::RotateBy(transform(), {0, 0, 360}, spinSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    if (burst) {
        bursts_.push_back(burst);
        // Counts from 1 because the original is already in the pool: burstCopies = 6 means the
        // original and five copies.
        for (int i = 1; i < burstCopies; ++i) {
            bursts_.emplace_back(engine::Instantiate(*burst, burst->sceneObject().parent()));
        }
    }
}

void DemoEater::Update() {
    // A press that begins over a control starts no drag and leaves the wandering on. Once a drag
    // has begun, wandering_ stays false, so the eater rests where it is released.
    if (engine::Input::PrimaryDown() && !engine::Input::IsPointerOverUI()) {
        dragging_ = true;
        wandering_ = false;
    }
    if (engine::Input::PrimaryUp()) {
        dragging_ = false;
    }
    if (dragging_) {
        Follow();
    } else if (wandering_) {
        Wander();
    }
}

void DemoEater::Wander() {
    // Position is a function of the summed time, not of the last position. With the defaults, a
    // quarter period (1.5 s) gives a = pi/2 and so x = 5, y = 0. The floor of 0.1 keeps a zero
    // period from dividing by zero.
    wanderTime_ += engine::Time::deltaTime();
    float a = wanderTime_ / std::max(wanderSeconds, 0.1f) * 2 * engine::kPi;
    engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition(
        {std::sin(a) * wanderRadius.x,
         std::sin(a * 2) * wanderRadius.y * 0.5f + std::cos(a) * wanderRadius.y * 0.5f, p.z});
}

void DemoEater::Follow() {
    // Adds the pointer's movement rather than jumping to the pointer, so a drag can start anywhere
    // on the board. std::clamp needs boundsMin to be no greater than boundsMax on both axes.
    engine::Vec2 delta = engine::Input::pointerDelta() * moveSpeed;
    engine::Vec3 p = transform().localPosition() + engine::Vec3{delta.x, delta.y, 0};
    p.x = std::clamp(p.x, boundsMin.x, boundsMax.x);
    p.y = std::clamp(p.y, boundsMin.y, boundsMax.y);
    transform().SetLocalPosition(p);
}

void DemoEater::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& cube = other.sceneObject();
    if (cube.CompareTag("Cube_Good") || cube.CompareTag("Cube_Bad")) {
        KnockOff(cube);
    }
}

void DemoEater::KnockOff(engine::SceneObject& cube) {
    // Read before the tag is cleared, since the burst colour below depends on it. Clearing the tag
    // makes OnTriggerEnter ignore a further contact with this cube, so it is counted once.
    bool bad = cube.CompareTag("Cube_Bad");
    cube.SetTag("Untagged");
    if (auto* collider = cube.GetComponent<engine::Collider>()) {
        collider->SetEnabled(false);
    }
    engine::Transform& t = cube.transform();
    engine::Vec3 from = t.position();
    engine::Vec3 away = (from - transform().position());
    away.z = 0;
    away = away.Normalized();
    // Flung outwards and towards the camera, tumbling and shrinking as it goes.
    engine::Vec3 target = from + away * engine::Random::Range(4.0f, 7.0f) +
                          engine::Vec3{0, 0, -engine::Random::Range(5.0f, 9.0f)};
    float time = engine::Random::Range(0.7f, 1.0f);
    engine::Tween::Move(t, target, time).SetEase(engine::Ease::OutCubic);
    engine::Tween::RotateBy(
        t, {engine::Random::Range(-540.0f, 540.0f), engine::Random::Range(-540.0f, 540.0f), 0}, time)
        .SetEase(engine::Ease::OutQuad);
    // The tween may outlive the cube, so the callback holds a Ref and tests it. The cube is only
    // deactivated here and stays a child of its grid, where DemoGrid::Rebuild finds and destroys
    // it.
    engine::Ref<engine::SceneObject> knocked(cube);
    engine::Tween::Scale(t, 0.0f, time).SetEase(engine::Ease::InBack).OnComplete([knocked] {
        if (knocked) {
            knocked->SetActive(false);
        }
    });
    Burst(from, bad ? badBurstColor : goodBurstColor);
    if (hud) {
        hud->AddKnocked();
    }
}

void DemoEater::Burst(engine::Vec3 at, engine::Color color) {
    if (bursts_.empty()) {
        return;
    }
    // Takes the pool in turn: with six systems the seventh burst restarts the first, cutting it
    // short if it still runs.
    engine::ParticleSystem* system = bursts_[nextBurst_ % bursts_.size()].get();
    ++nextBurst_;
    if (system == nullptr) {
        return;
    }
    system->Stop();
    system->transform().SetPosition(at);
    system->startColor = color;
    // Same colour at zero alpha, so the fragments fade out without changing hue.
    system->endColor = {color.r, color.g, color.b, 0};
    system->Play();
}
