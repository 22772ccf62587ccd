/*
 * Mirrors one collider into a Bullet box, rebuilding the Bullet object only when its body, kind or
 * trigger flag changes and otherwise adjusting it in place. Before a step, SyncIn looks up the
 * body again if needed, then rebuilds or pushes settings and placement; after it, WriteBack copies
 * a dynamic body's result to its Transform. The remembered version, centre and size let later
 * syncs skip unchanged placements. Static triggers take a separate path that records only their
 * local box, and their Bullet object is placed just before a test.
 */
#include "engine/physics/ColliderProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Keeps a flat or zero-scaled box from reaching Bullet with no thickness.
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinMass = 1e-4f;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet needs a margin well inside the box; thin boxes get a thinner one.
float MarginFor(Vec3 half) {
    // The margin is a tenth of the thinnest half extent, capped at 0.04: halves of 0.5, 0.5 and
    // 0.1 give 0.01, while a cube with halves of 1 gets 0.04.
    return std::min(kDefaultMargin, 0.1f * std::min({half.x, half.y, half.z}));
}

// Bullet takes a mass of zero to mean an immovable body, so a zero or negative mass is raised to
// the minimum.
float EffectiveMass(const Rigidbody& body) {
    return std::max(body.mass, kMinMass);
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& collider, btDiscreteDynamicsWorld& world, uint64_t bodyEpoch,
                             std::vector<ColliderProxy*>& changedList)
    : collider_(collider), owner_(collider.sceneObject()), world_(world), changedList_(changedList) {
    // The lookup must precede Build, which picks the kind from body_ and ownsBody_.
    LookUpBody(bodyEpoch);
    Build();
    owner_.transform().AddWatcher(*this);
}

ColliderProxy::~ColliderProxy() {
    owner_.transform().RemoveWatcher(*this);
    Teardown();
}

void ColliderProxy::MarkChanged() {
    // The flag keeps the proxy from being listed twice. It has to be cleared when the list is
    // emptied, or later changes would not be filed.
    if (!inChangedList) {
        inChangedList = true;
        changedList_.push_back(this);
    }
}

void ColliderProxy::TransformChanged(Transform& /*transform*/) {
    MarkChanged();
}

// The cast relies on the user pointer that Build sets, so the object must have been made by a
// proxy or carry a null pointer.
ColliderProxy* ColliderProxy::Of(const btCollisionObject* object) {
    return object != nullptr ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}

Vec3 ColliderProxy::velocity() const {
    // The solver may already have changed the live velocity, so the value SyncIn saved before the
    // step is returned.
    if (kind_ == Kind::Dynamic) {
        return velocityBeforeStep_;
    }
    if (kind_ == Kind::Static) {
        return {};  // not a rigid body, and its Bullet object may be far from the cache
    }
    const btRigidBody* rigid = btRigidBody::upcast(object_.get());
    return rigid != nullptr ? FromBullet(rigid->getLinearVelocity()) : Vec3{};
}

bool ColliderProxy::SyncIn(uint64_t bodyEpoch) {
    if (indexed()) {
        return SyncIndexed(bodyEpoch);
    }
    const uint64_t version = owner_.transform().worldVersion();
    // A reparented object may belong to another body although the epoch is the same. The ancestor
    // chain is hashed only when the world version has moved, which spares unmoved objects the
    // walk.
    if (bodyEpoch != bodyEpoch_ || (version != placedVersion_ && AncestryHash() != ancestry_)) {
        LookUpBody(bodyEpoch);
    }
    // Compares against body_, so it must follow the lookup above.
    const bool rebuild = NeedsRebuild();
    if (rebuild) {
        Teardown();
        Build();
    } else {
        ApplyBodySettings();
        // WriteBack also stores the version it produces, so a simulated move is not mistaken here
        // for one made from outside.
        if (version != placedVersion_ || collider_.localCenter() != placedCenter_ ||
            collider_.localSize() != placedSize_) {
            Place();
        }
    }
    // Read after the settings are applied, so that a newly requested velocity is included.
    if (kind_ == Kind::Dynamic) {
        velocityBeforeStep_ = FromBullet(btRigidBody::upcast(object_.get())->getLinearVelocity());
    }
    return rebuild;
}

// A static trigger only watches its local placement: its parent's moves cost nothing here.
bool ColliderProxy::SyncIndexed(uint64_t bodyEpoch) {
    if (bodyEpoch != bodyEpoch_ || owner_.parent() != local_.parent) {
        LookUpBody(bodyEpoch);
    }
    if (NeedsRebuild()) {
        Teardown();
        Build();
        return true;
    }
    // The revision advances only on a real difference, so a Transform that was touched but ended
    // up where it was does not count as changed.
    LocalBox now = CurrentLocalBox();
    if (!(now == local_)) {
        local_ = now;
        ++localRevision_;
    }
    return false;
}

ColliderProxy::LocalBox ColliderProxy::CurrentLocalBox() const {
    const Transform& t = owner_.transform();
    return {owner_.parent(), t.localPosition(),       t.localRotation(),
            t.localScale(),  collider_.localCenter(), collider_.localSize()};
}

Bounds ColliderProxy::BoundsOf(const LocalBox& box) {
    Mat4 local = Mat4::TRS(box.position, box.rotation, box.scale);
    return Bounds::OfBox(local, box.center, Abs(box.size) * 0.5f);
}

// An ancestor's scale can change without altering the local box, so the world size is checked
// again here. The object is in no Bullet world, so there are no broadphase bounds to refresh.
void ColliderProxy::PlaceForTest() {
    Vec3 half = WantedHalfExtents();
    if (half != halfExtents_) {
        Resize(half);
    }
    placement_ = WorldPlacement();
    object_->setWorldTransform(placement_);
}

void ColliderProxy::PlaceForTestAt(const btTransform& placement) {
    placement_ = placement;
    object_->setWorldTransform(placement_);
}

void ColliderProxy::WriteBack() {
    if (kind_ != Kind::Dynamic) {
        return;
    }
    auto* rigid = btRigidBody::upcast(object_.get());
    if (Rigidbody* body = body_.get()) {
        body->velocity_ = FromBullet(rigid->getLinearVelocity());
    }
    const btTransform& simulated = rigid->getWorldTransform();
    // A body that did not move leaves its Transform untouched, though its velocity has been copied
    // above.
    if (simulated == placement_) {
        return;
    }
    placement_ = simulated;
    Transform& transform = owner_.transform();
    Quat rotation = FromBullet(simulated.getRotation());
    // Bullet's origin is the box centre, while the Transform holds the object's own origin. With
    // no rotation, a local centre of (0, 1, 0) and a scale of (1, 2, 1), the offset is (0, 2, 0),
    // so a simulated height of 5 puts the object at 3.
    Vec3 centerOffset = rotation * collider_.localCenter().Scaled(transform.lossyScale());
    transform.SetRotation(rotation);
    transform.SetPosition(FromBullet(simulated.getOrigin()) - centerOffset);
    placedVersion_ = transform.worldVersion();
}

void ColliderProxy::SettleKinematic(float timeStep) {
    if (kind_ == Kind::Kinematic) {
        // Bullet reads the motion state that Place wrote and divides the move by the time step, so
        // SyncIn must come first. A move of 0.1 over 0.02 seconds gives a speed of 5.
        btRigidBody::upcast(object_.get())->saveKinematicState(timeStep);
    }
}

ColliderProxy::Kind ColliderProxy::WantedKind(const Rigidbody* body) const {
    if (body == nullptr) {
        return Kind::Static;
    }
    // A collider that belongs to a body without carrying its mass becomes a kinematic follower,
    // even when the body itself is dynamic.
    return body->isKinematic || !ownsBody_ ? Kind::Kinematic : Kind::Dynamic;
}

// Also records the epoch and ancestor chain the answer was based on, which later syncs compare to
// decide whether to look again.
void ColliderProxy::LookUpBody(uint64_t bodyEpoch) {
    Rigidbody* body = collider_.attachedRigidbody();
    body_ = body;
    // Only the first collider on the body's own object carries its mass; the others follow it.
    SceneObject& own = owner_;
    ownsBody_ = body != nullptr && &body->sceneObject() == &own && own.GetComponent<Collider>() == &collider_;
    bodyEpoch_ = bodyEpoch;
    ancestry_ = AncestryHash();
}

// Folds in the parent pointers from the nearest upward, so their order counts. The object itself
// is left out, and one without a parent yields the starting value.
uint64_t ColliderProxy::AncestryHash() const {
    uint64_t hash = 1469598103934665603ull;
    for (const SceneObject* p = owner_.parent(); p != nullptr; p = p->parent()) {
        hash = (hash ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
    }
    return hash;
}

// bodyKey_ is only compared, not dereferenced. The kind and trigger flag decide the object type,
// its flags and whether it enters Bullet's world, hence a rebuild rather than an update.
bool ColliderProxy::NeedsRebuild() const {
    const Rigidbody* body = body_.get();
    return body != bodyKey_ || WantedKind(body) != kind_ || collider_.isTrigger() != trigger_;
}

Vec3 ColliderProxy::HalfExtentsFor(Vec3 size, Vec3 lossyScale) {
    // Mirroring scales give negative products, hence Abs. Size (2, 1, 0) under scale (1, -3, 1)
    // becomes half extents (1, 1.5, 0.0001).
    Vec3 half = Abs(size.Scaled(lossyScale)) * 0.5f;
    return {std::max(half.x, kMinHalfExtent), std::max(half.y, kMinHalfExtent),
            std::max(half.z, kMinHalfExtent)};
}

// The transform carries no scale, which goes into the half extents instead, but scale still moves
// the centre: an unrotated object at height 1 with scale 2 and a local centre at height 1 puts the
// box at height 3.
btTransform ColliderProxy::PlacementFor(const Mat4& localToWorld, const Quat& rotation, Vec3 center) {
    return btTransform(ToBullet(rotation).normalized(), ToBullet(localToWorld.TransformPoint(center)));
}

Vec3 ColliderProxy::WantedHalfExtents() const {
    return HalfExtentsFor(collider_.localSize(), owner_.transform().lossyScale());
}

btTransform ColliderProxy::WorldPlacement() const {
    const Transform& transform = owner_.transform();
    return PlacementFor(transform.localToWorldMatrix(), transform.rotation(), collider_.localCenter());
}

// Expects a current body lookup and no Bullet object left in the world. kind_ and trigger_ are set
// first because indexed() reads them below.
void ColliderProxy::Build() {
    Rigidbody* body = body_.get();
    kind_ = WantedKind(body);
    trigger_ = collider_.isTrigger();
    bodyKey_ = body;
    halfExtents_ = WantedHalfExtents();
    shape_ = std::make_unique<btBoxShape>(ToBullet(halfExtents_));
    halfExtentsWithMargin_ = FromBullet(shape_->getHalfExtentsWithMargin());
    const btTransform placement = WorldPlacement();
    placement_ = placement;
    const int responseFlag = trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;

    if (kind_ == Kind::Static) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setWorldTransform(placement);
        object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | responseFlag);
        object_->setUserPointer(this);
        if (indexed()) {
            local_ = CurrentLocalBox();
            ++localRevision_;
        } else {
            world_.addCollisionObject(object_.get(), BulletWorld::kStaticGroup, BulletWorld::kStaticMask);
            // The step refreshes bounds of active objects only, so a sleeping static collider
            // costs nothing there until Place updates its bounds.
            object_->setActivationState(ISLAND_SLEEPING);
            inWorld_ = true;
        }
    } else {
        mass_ = kind_ == Kind::Dynamic ? EffectiveMass(*body) : 0.0f;
        btVector3 inertia(0, 0, 0);
        // Only a kinematic body gets a motion state, through which Bullet learns its moves. A
        // dynamic one starts from the transform in info and is read back directly.
        if (kind_ == Kind::Dynamic) {
            shape_->calculateLocalInertia(mass_, inertia);
        } else {
            motion_ = std::make_unique<btDefaultMotionState>(placement);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass_, motion_.get(), shape_.get(), inertia);
        info.m_startWorldTransform = placement;
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setCollisionFlags((kind_ == Kind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0) |
                                 responseFlag);
        rigid->setUserPointer(this);
        rigid->forceActivationState(DISABLE_DEACTIVATION);
        // Adding a body gives it the world's gravity, so the body's own gravity setting has to be
        // applied afterwards.
        world_.addRigidBody(rigid.get(), BulletWorld::kBodyGroup, BulletWorld::kBodyMask);
        inWorld_ = true;
        object_ = std::move(rigid);
        gravity_ = !body->useGravity;  // forces ApplyBodySettings to set it
        ApplyBodySettings();
    }
    placedVersion_ = owner_.transform().worldVersion();
    placedCenter_ = collider_.localCenter();
    placedSize_ = collider_.localSize();
}

// The object leaves the world before it is freed, and the motion state and shape it points to go
// last. An indexed proxy was not added, so inWorld_ skips the removal.
void ColliderProxy::Teardown() {
    if (inWorld_) {
        world_.removeCollisionObject(object_.get());
        inWorld_ = false;
    }
    object_.reset();
    motion_.reset();
    shape_.reset();
}

void ColliderProxy::ApplyBodySettings() {
    Rigidbody* body = body_.get();
    if (body == nullptr) {
        return;
    }
    // A kinematic body takes its velocity from its moves, so a pending request is dropped rather
    // than kept until the body turns dynamic.
    if (kind_ != Kind::Dynamic) {
        body->velocityPending_ = false;
        return;
    }
    auto* rigid = btRigidBody::upcast(object_.get());
    if (EffectiveMass(*body) != mass_) {
        mass_ = EffectiveMass(*body);
        UpdateMassProperties();
    }
    if (body->useGravity != gravity_) {
        gravity_ = body->useGravity;
        // The flag keeps the world from giving the body its gravity again, and the zero vector
        // removes what it already has.
        rigid->setFlags(gravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(gravity_ ? world_.getGravity() : btVector3(0, 0, 0));
    }
    // WriteBack stores simulated velocities in the same field, so the pending flag marks the
    // values that were requested and must go to Bullet.
    if (body->velocityPending_) {
        body->velocityPending_ = false;
        rigid->setLinearVelocity(ToBullet(body->velocity_));
    }
}

void ColliderProxy::UpdateMassProperties() {
    auto* rigid = btRigidBody::upcast(object_.get());
    btVector3 inertia(0, 0, 0);
    shape_->calculateLocalInertia(mass_, inertia);
    rigid->setMassProps(mass_, inertia);
    // setMassProps changes only the local inertia; the world-space tensor the solver uses has to
    // be recomputed.
    rigid->updateInertiaTensor();
}

void ColliderProxy::Resize(Vec3 half) {
    halfExtents_ = half;
    const float margin = MarginFor(half);
    // setMargin adjusts the stored dimensions itself, so it comes before they are set. They
    // exclude the margin: a half extent of 0.5 with margin 0.04 is stored as 0.46.
    shape_->setMargin(margin);
    shape_->setImplicitShapeDimensions(ToBullet(half) - btVector3(margin, margin, margin));
    halfExtentsWithMargin_ = FromBullet(shape_->getHalfExtentsWithMargin());
    // Inertia depends on the box's size as well as its mass.
    if (kind_ == Kind::Dynamic) {
        UpdateMassProperties();
    }
}

void ColliderProxy::Place() {
    Vec3 half = WantedHalfExtents();
    if (half != halfExtents_) {
        Resize(half);
    }
    const btTransform placement = WorldPlacement();
    placement_ = placement;
    switch (kind_) {
        case Kind::Static:
            object_->setWorldTransform(placement);
            // The step skips the bounds of sleeping objects, so without this the broadphase would
            // keep the old place.
            world_.updateSingleAabb(object_.get());
            break;
        case Kind::Kinematic:
            // Bullet reads the motion state at the next step and derives the body's velocity from the move.
            motion_->setWorldTransform(placement);
            break;
        case Kind::Dynamic:
            object_->setWorldTransform(placement);
            // Bullet keeps a second transform for interpolation, which would otherwise still hold
            // the old place. The body's velocity is left as it was.
            object_->setInterpolationWorldTransform(placement);
            break;
    }
    placedVersion_ = owner_.transform().worldVersion();
    placedCenter_ = collider_.localCenter();
    placedSize_ = collider_.localSize();
}

}  // namespace engine
