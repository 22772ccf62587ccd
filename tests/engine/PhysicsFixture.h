/*
 * Sets up boxes in a fresh scene for physics tests and keeps a record of the contacts they are
 * told about. The box helpers place an object, give it a collider and a ContactLog, and then
 * optionally a rigid body. A test steps the world, the engine calls the log's callbacks, and the
 * test reads the result back through LogOf.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/Harness.h"

namespace physics_test {

/// Records the contacts its object is told about, by the other object's name.
class ContactLog : public engine::Component {
  public:
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    // The last fields hold the newest collision, overwritten by the next one. Trigger contacts
    // leave them unchanged.
    engine::Vec3 lastPoint{};
    engine::Vec3 lastNormal{};
    engine::Vec3 lastRelativeVelocity{};
    bool lastHadBody = false;
    std::function<void(engine::Collider&)> onTrigger;

    void OnTriggerEnter(engine::Collider& other) override {
        triggers.push_back(other.sceneObject().name());
        // The name is already in triggers here, so a callback that inspects the log finds the
        // contact it is being told about.
        if (onTrigger) {
            onTrigger(other);
        }
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        collisions.push_back(collision.sceneObject->name());
        lastPoint = collision.point;
        lastNormal = collision.normal;
        lastRelativeVelocity = collision.relativeVelocity;
        lastHadBody = collision.rigidbody != nullptr;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    engine::Scene& scene() { return world.scene(); }
    engine::PhysicsWorld& physics() { return scene().System<engine::PhysicsWorld>(); }

    /// A unit box collider with a contact log, static until it gets a rigid body.
    engine::SceneObject* Box(const std::string& name, engine::Vec3 position, bool trigger = true,
                             engine::SceneObject* parent = nullptr) {
        auto* obj = scene().CreateObject(name, parent);
        obj->transform().SetLocalPosition(position);
        obj->AddComponent<engine::BoxCollider>()->SetTrigger(trigger);
        obj->AddComponent<ContactLog>();
        return obj;
    }
    engine::SceneObject* KinematicBox(const std::string& name, engine::Vec3 position, bool trigger = true) {
        auto* obj = Box(name, position, trigger);
        obj->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return obj;
    }
    // The collider is solid, unlike the trigger default of the other two helpers, and isKinematic
    // keeps the value the engine gives it.
    engine::SceneObject* DynamicBox(const std::string& name, engine::Vec3 position) {
        auto* obj = Box(name, position, false);
        obj->AddComponent<engine::Rigidbody>();
        return obj;
    }
    // Dereferences without a check, so obj must carry a ContactLog, as objects from the box
    // helpers do.
    static ContactLog& LogOf(engine::SceneObject* obj) { return *obj->GetComponent<ContactLog>(); }

    test::Harness world;
};

}  // namespace physics_test
