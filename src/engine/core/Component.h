#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Overrides.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace engine {

class Fields;
struct FieldCloneContext;
class Collider;
struct Collision;

/// Base of every component. The scene calls the callbacks in the order of the frame loop:
/// Awake once when the object is first active in the hierarchy, OnEnable/OnDisable as the
/// component goes live or not, Start once before its first Update, OnDestroy for woken ones.
class Component : public Object {
  public:
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& name() const { return owner_->name(); }
    const std::string& tag() const { return owner_->tag(); }
    bool CompareTag(const std::string& tag) const { return owner_->CompareTag(tag); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
    bool hasAwoken() const { return awoken_; }
    bool isDestroyed() const { return destroyed_; }

    /// A new T. The scene calls Update only on components whose type overrides it, so a board of
    /// thousands of pieces costs the frame nothing for the pieces that only hold data.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*made).callsUpdate_ = OverridesUpdate<T>();
        static_cast<Component&>(*made).callsStart_ = OverridesStart<T>();
        static_cast<Component&>(*made).callsAwake_ = OverridesAwake<T>();
        return made;
    }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }

    /// The type name under which the component is registered (templates, dumps).
    std::string TypeName() const;

    /// Lists the fields in declared order; serves loading, cloning and dumps alike.
    virtual void Reflect(Fields& fields);
    /// For a clone: copies the fields of `source`, of the same type, straight across and says so; a
    /// type that does not (the default) is copied through its field list.
    virtual bool CopyFieldsFrom(const Component& source, const FieldCloneContext& ctx);
    /// Whether it makes its object part of a layout tree (rectangles, canvases), whose changes
    /// SceneObject's layout versions follow.
    virtual bool shapesLayout() const { return false; }

    // Routines: start runs the routine at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine, const std::string& name = {});
    void StopRoutine(const std::string& name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    /// Calls fn after delay seconds of game time, under a name by which it can be cancelled.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  protected:
    Component() = default;

  private:
    friend class Scene;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and not yet OnDisable
    bool destroyed_ = false;
    int updateIndex_ = -1;
    bool callsUpdate_ = true;  // false only when made knowing that its type keeps the base Update
    bool callsStart_ = true;   // the same for Start
    bool callsAwake_ = true;   // and for Awake
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(Component::Make<T>(std::forward<Args>(args)...)));
}

}  // namespace engine
