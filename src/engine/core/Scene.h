#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeKey.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class Scene;

/// The frame phases that engine modules hook into, in the order one Step runs them.
enum class ScenePhase { Input, Physics, Tweens, Draw };

/// An engine module that runs in one phase of every frame (input, physics, tweens, drawing).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void Step(Scene& scene, float dt) = 0;
};

/// Owns the scene objects and runs the frame loop:
/// input, physics, Start of new components, Update, routines, delayed calls, tweens,
/// deferred destruction, draw.
class Scene {
  public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    /// The scene that free functions (Instantiate, Destroy, Find) work on.
    static Scene* Active();
    void MakeActive();

    SceneObject* CreateObject(const std::string& name = "SceneObject", SceneObject* parent = nullptr);
    /// An object built piece by piece (from a template) gets no callbacks until FinishConstruction.
    SceneObject* CreateObjectUnderConstruction(std::string&& name, SceneObject* parent);
    void FinishConstruction(SceneObject& root);

    void Step(float dt);

    /// Destruction after the current frame's update phase, after a delay, or at once.
    void Destroy(SceneObject* obj, float delay = 0);
    void Destroy(Component* component);
    void DestroyImmediate(SceneObject* obj);
    void DestroyImmediate(Component* component);
    /// Everything except the objects kept across scene loads.
    void DestroyAllExceptKept();
    void KeepOnSceneLoad(SceneObject& obj) { obj.keepOnSceneLoad_ = true; }

    std::vector<SceneObject*> roots() const;
    /// First active object with this name, or by path "Parent/Child".
    SceneObject* Find(const std::string& nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) {
                out.push_back(t);
            }
        }
        return out;
    }

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    RoutineScheduler& routines() { return routines_; }

    template <class T>
    T& System() {
        const void* key = TypeKey<T>();
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) {
            return static_cast<T&>(*it->second);
        }
        auto system = std::make_unique<T>();
        T& ref = *system;
        systemIndex_[key] = system.get();
        systems_[static_cast<int>(T::kPhase)].push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(TypeKey<T>());
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// The live components of type T that enroll themselves (cameras, renderers...).
    template <class T>
    LiveList<T>& Registry() {
        const void* type = TypeKey<T>();
        if (lastRegistryType_ != type) {
            auto& slot = registries_[type];
            if (slot == nullptr) {
                slot = std::make_unique<LiveList<T>>();
            }
            lastRegistryType_ = type;
            lastRegistry_ = slot.get();
        }
        return static_cast<LiveList<T>&>(*lastRegistry_);
    }
    /// Null when no component of type T has ever enrolled.
    template <class T>
    const LiveList<T>* FindRegistry() const {
        auto it = registries_.find(TypeKey<T>());
        return it == registries_.end() ? nullptr : static_cast<const LiveList<T>*>(it->second.get());
    }

    int objectCount() const;

  private:
    friend class SceneObject;
    friend class Component;
    class BusyScope;

    void RefreshActivation(SceneObject& obj);
    void Activate(SceneObject& obj);
    void Deactivate(SceneObject& obj);
    void GoLive(Component& c);
    void GoDormant(Component& c);
    void WakeComponent(Component& c);
    void RunStarts();
    void RunUpdates();
    void RunDeferredDestruction();
    void DestroyCallbacks(SceneObject& obj);
    void Retire(Component& c);
    /// Handles to the object, its components and everything below read empty from now on.
    static void ExpireTree(SceneObject& obj);
    void Bury(std::unique_ptr<SceneObject> obj);
    void Bury(std::unique_ptr<Component> component);
    void FreeBuriedWhenIdle();
    void AddToUpdates(Component& c);
    void RemoveFromUpdates(Component& c);
    void RunPhase(ScenePhase phase, float dt);
    /// Calls fn on each component that is enabled on an active object, walking the scene as it is.
    template <class Fn>
    void ForEachLiveComponent(Fn fn);
    std::unique_ptr<SceneObject>& RootSlot(SceneObject& obj);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> updates_;
    bool updatesHaveGaps_ = false;
    struct PendingDestroy {
        Ref<SceneObject> obj;
        Ref<Component> component;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    // Destroyed objects and components keep their memory until no callback, frame or destruction is
    // running, so that a callback destroying its siblings, parents or children (or its own object)
    // never pulls memory from under a caller further up the stack.
    std::vector<std::unique_ptr<SceneObject>> buriedObjects_;
    std::vector<std::unique_ptr<Component>> buriedComponents_;
    int busy_ = 0;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<SceneSystem>> systems_[4];
    std::unordered_map<const void*, SceneSystem*> systemIndex_;
    std::unordered_map<const void*, std::unique_ptr<LiveListBase>> registries_;
    // The list asked for last: a board of tiles enrolls hundreds of renderers in a row. The lists
    // live as long as the scene, so the pointer stays good.
    const void* lastRegistryType_ = nullptr;
    LiveListBase* lastRegistry_ = nullptr;
};

// Free helpers on the active scene.
SceneObject* CreateObject(const std::string& name = "SceneObject", SceneObject* parent = nullptr);
void Destroy(SceneObject* obj, float delay = 0);
void Destroy(Component* component);
void DestroyImmediate(SceneObject* obj);
void DestroyImmediate(Component* component);

}  // namespace engine
