/*
 * Checks the component's own state, then hands the work to its scene: enabling to GoLive or
 * GoDormant, routines and delayed calls to routines(). The scene is reached through owner_, so
 * that must be set before any such call.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the early return, so a change made while the object is inactive or not yet
    // awoken is kept, though no scene call follows.
    enabled_ = enabled;
    if (destroyed_ || !owner_->activeInHierarchy() || !awoken_) {
        return;
    }
    if (enabled) {
        owner_->scene().GoLive(*this);
    } else {
        owner_->scene().GoDormant(*this);
    }
}

std::string Component::TypeName() const {
    return TypeRegistry::NameOf(*this);
}

void Component::Reflect(Fields& /*fields*/) {}

bool Component::CopyFieldsFrom(const Component& /*source*/, const FieldCloneContext& /*ctx*/) {
    return false;
}

RoutineHandle Component::StartRoutine(Routine routine, const std::string& name) {
    if (destroyed_ || !owner_->activeInHierarchy()) {
        // The name is read even for a destroyed component, so owner_ must still be valid then.
        Log::Warning("routine '" + name + "' not started: " + owner_->name() + " is inactive");
        return {};
    }
    return owner_->scene().routines().Start(*this, std::move(routine), name);
}

void Component::StopRoutine(const std::string& name) {
    owner_->scene().routines().Stop(*this, name);
}
void Component::StopRoutine(const RoutineHandle& handle) {
    // The handle alone picks the routine; the component only leads to the scene.
    owner_->scene().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    owner_->scene().routines().StopAll(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // Unlike StartRoutine, this accepts an inactive object: only destruction refuses the call.
    if (destroyed_) {
        Log::Warning("delayed call '" + name + "' not scheduled: " + owner_->name() + " is destroyed");
        return;
    }
    owner_->scene().routines().Invoke(*this, name, delay, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) {
    owner_->scene().routines().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
    owner_->scene().routines().CancelAllInvokes(*this);
}
bool Component::IsInvoking(const std::string& name) const {
    return owner_->scene().routines().IsInvoking(*this, name);
}

}  // namespace engine
