#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeKey.h"

namespace engine {

class Component;
class Scene;

/// A node of the scene: name, tag, active flag, ordered children, a Transform and components.
/// The scene owns its roots; every object owns its children and components.
/// The Transform is a private base rather than a member, so that it finds its object by a cast
/// instead of a pointer of its own: a board holds thousands of objects.
class SceneObject : public Object, private Transform {
  public:
    ~SceneObject() override;

    // From a pool of their own: a board makes them by the hundred.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return TagNamed(tagIndex_); }
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return TagNamed(tagIndex_) == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *this; }
    const Transform& transform() const { return *this; }
    Scene& scene() const { return *scene_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const {
        return aside_ != nullptr ? aside_->children : kNoChildren;
    }
    int childCount() const { return static_cast<int>(children().size()); }
    SceneObject* GetChild(int index) const;
    /// Child by slash-separated path of names ("Top/btnSetting"); null when absent.
    SceneObject* Find(const std::string& path) const;

    /// Reparents; keeps the world placement when worldPositionStays, else keeps the local values.
    /// A null parent makes the object a root of its scene.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject* ancestor) const;

    /// First live component of type T (or derived from it). Answers are remembered per type until
    /// a component is added or destroyed, so a per-frame lookup costs a short scan, not a cast.
    template <class T>
    T* GetComponent() const {
        const void* type = TypeKey<T>();
        if (firstLookup_.type == type) {
            return static_cast<T*>(firstLookup_.found);
        }
        if (aside_ != nullptr) {
            for (const LookupEntry& entry : aside_->moreLookups) {
                if (entry.type == type) {
                    return static_cast<T*>(entry.found);
                }
            }
        }
        T* found = FindComponent<T>();
        Remember({type, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsComponentDestroyed(*c)) {
                out.push_back(t);
            }
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* own = GetComponent<T>()) {
                return own;
            }
        }
        for (SceneObject* child : children()) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// Defined with Component, which makes it.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    const ComponentList& components() const { return components_; }

    bool isDestroying() const { return destroying_; }

    /// For a clone under construction: the source's tag, own active flag and local placement,
    /// taken as they stand (valid already) rather than set and checked one by one.
    void CopyStateFrom(const SceneObject& source);
    /// For a clone whose components are made: the type the source was asked for is answered for the
    /// copy too, when both hold one component of the same type (a board's tiles), so the copy's
    /// first lookup costs no cast.
    void CopyLookupFrom(const SceneObject& source);

    /// Moves whenever an object in a layout tree (one holding a component that shapes layout, or
    /// under one) gains or loses a parent, a child or a component, so that what is derived from
    /// those trees (UI rectangles, draw lists) can be kept until it changes; the rest of the scene
    /// (a board of pieces coming and going) leaves it alone.
    static uint64_t hierarchyVersion();
    /// Moves whenever a component of an object in a layout tree goes live (enabled on an active
    /// object) or stops being live.
    static uint64_t liveVersion();

  private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    SceneObject(Scene& scene, std::string&& name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        // Straight into out: a walk of the whole scene (app pause, quit) makes no list per object.
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsComponentDestroyed(*c)) {
                out.push_back(t);
            }
        }
        for (SceneObject* child : children()) {
            child->CollectInChildren(out, includeInactive);
        }
    }
    template <class T>
    T* FindComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsComponentDestroyed(*c)) {
                return t;
            }
        }
        return nullptr;
    }
    /// Called whenever the set of live components changes.
    void ComponentsChanged();
    void LiveSetChanged() const;
    /// Whether this object or one above it holds a component that shapes layout.
    bool InLayoutTree() const;
    static bool IsComponentDestroyed(const Component& c);
    std::unique_ptr<SceneObject> DetachFromParent();
    void AttachTo(SceneObject* parent, std::unique_ptr<SceneObject> self, int index);

    class TagList;
    static const std::string& TagNamed(uint16_t index) { return *tagNames_[index]; }
    static inline const std::string* const* tagNames_ = nullptr;
    std::vector<SceneObject*>& OwnChildren();

    struct LookupEntry {
        const void* type = nullptr;
        void* found = nullptr;  // the T* itself, which need not share the Component's address
    };
    void Remember(const LookupEntry& entry) const;
    /// What few objects need, kept aside so that a leaf asked for one type (a board's tile)
    /// carries one pointer for both.
    struct Aside {
        // Owned, deleted with this object. Plain pointers so that taking one out of a board of
        // thousands moves the rest in one copy.
        std::vector<SceneObject*> children;
        std::vector<LookupEntry> moreLookups;
    };
    static const std::vector<SceneObject*> kNoChildren;
    Aside& OwnAside() const;

    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;
    bool destroying_ = false;
    bool shapesLayout_ = false;
    bool keepOnSceneLoad_ = false;
    uint16_t tagIndex_ = 0;  // into one shared list of tags, where 0 is "Untagged"
    SceneObject* parent_ = nullptr;
    ComponentList components_;
    // Most objects are asked for one type only: that answer is kept in place, the others aside.
    mutable LookupEntry firstLookup_;
    mutable std::unique_ptr<Aside> aside_;
};

}  // namespace engine
