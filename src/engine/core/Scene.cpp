#include "engine/core/Scene.h"

#include <algorithm>
#include <array>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Scene* g_active = nullptr;

// Walks a copy made of Refs, because fn may add or destroy components and so change the list. A
// component freed from the tree meanwhile reads as null and is skipped; one added meanwhile is not
// visited.
template <class Fn>
void ForEachComponentSnapshot(SceneObject& obj, Fn fn) {
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(obj.components().size());
    for (const auto& c : obj.components()) {
        snapshot.emplace_back(c.get());
    }
    for (auto& ref : snapshot) {
        if (Component* c = ref.get()) {
            fn(*c);
        }
    }
}

std::vector<Ref<SceneObject>> ChildSnapshot(const SceneObject& obj) {
    std::vector<Ref<SceneObject>> out;
    out.reserve(obj.children().size());
    for (SceneObject* child : obj.children()) {
        out.emplace_back(child);
    }
    return out;
}

std::vector<Component*> ComponentPointers(const SceneObject& obj) {
    std::vector<Component*> out;
    out.reserve(obj.components().size());
    for (const auto& c : obj.components()) {
        out.push_back(c.get());
    }
    return out;
}

/// Calls fn on each component the object has now, from a copy of the list held on the stack for
/// the few components most objects have.
template <class Fn>
void ForEachComponentPointer(const SceneObject& obj, Fn fn) {
    constexpr size_t kOnStack = 8;
    const auto& list = obj.components();
    if (list.size() > kOnStack) {
        for (Component* c : ComponentPointers(obj)) {
            fn(*c);
        }
        return;
    }
    const size_t count = list.size();
    if (count == 1) {
        fn(*list[0]);  // taken before the call, which may change the list
        return;
    }
    std::array<Component*, kOnStack> copy;  // only the first count are read
    for (size_t i = 0; i < count; ++i) {
        copy[i] = list[i].get();
    }
    for (size_t i = 0; i < count; ++i) {
        fn(*copy[i]);
    }
}

const Component* Raw(const std::unique_ptr<Component>& c) {
    return c.get();
}
const SceneObject* Raw(const SceneObject* obj) {
    return obj;
}

/// Where a walk over `list` goes on after visiting `visited`, which sat at `index`: callbacks
/// during the visit may have taken it, or entries before it, out of the list.
template <class List, class Item>
size_t IndexAfterMoved(const List& list, const Item* visited, size_t index) {
    auto it = std::find_if(list.begin(), list.end(), [visited](const auto& e) { return Raw(e) == visited; });
    return it != list.end() ? static_cast<size_t>(it - list.begin()) + 1 : index;
}
template <class List, class Item>
inline size_t IndexAfter(const List& list, const Item* visited, size_t index) {
    if (index < list.size() && Raw(list[index]) == visited) [[likely]] {
        return index + 1;
    }
    return IndexAfterMoved(list, visited, index);
}

/// Calls fn on every live component under obj, depth first, each object's own components before
/// its children's: the order of a collected list, without collecting one (a board of a thousand
/// tiles made a list of twelve kilobytes at every quit). Each component is checked when reached,
/// so one destroyed or disabled by an earlier call is passed over.
template <class Fn>
void ForEachLiveComponentUnder(SceneObject& obj, Fn& fn) {
    if (!obj.activeInHierarchy()) {
        return;
    }
    const auto& components = obj.components();
    for (size_t i = 0; i < components.size();) {
        Component* c = components[i].get();
        if (!c->isDestroyed() && c->isActiveAndEnabled()) {
            fn(*c);
        }
        i = IndexAfter(components, c, i);
    }
    const auto& kids = obj.children();
    for (size_t i = 0; i < kids.size();) {
        SceneObject* child = kids[i];
        ForEachLiveComponentUnder(*child, fn);
        i = IndexAfter(kids, child, i);
    }
}

}  // namespace

/// Counts an engine entry point that runs callbacks: what they destroy is freed when the last one ends.
class Scene::BusyScope {
  public:
    explicit BusyScope(Scene& scene) : scene_(scene) { ++scene_.busy_; }
    ~BusyScope() {
        // The count must drop before the call, since FreeBuriedWhenIdle does nothing while busy_
        // is above zero.
        if (--scene_.busy_ == 0) {
            scene_.FreeBuriedWhenIdle();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    Scene& scene_;
};

Scene::Scene() {
    // The first scene becomes active by itself; a later one has to call MakeActive while another
    // is active.
    if (g_active == nullptr) {
        g_active = this;
    }
}

Scene::~Scene() {
    // Going through DestroyImmediate lets components receive OnDisable and OnDestroy. The last
    // root is read afresh on each pass because those callbacks can change roots_.
    while (!roots_.empty()) {
        DestroyImmediate(roots_.back().get());
    }
    FreeBuriedWhenIdle();
    if (g_active == this) {
        g_active = nullptr;
    }
}

Scene* Scene::Active() {
    return g_active;
}
void Scene::MakeActive() {
    g_active = this;
}

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
    SceneObject* obj = CreateObjectUnderConstruction(std::string(name), parent);
    obj->constructing_ = false;
    RefreshActivation(*obj);
    return obj;
}

SceneObject* Scene::CreateObjectUnderConstruction(std::string&& name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(*this, std::move(name)));
    obj->constructing_ = true;
    SceneObject* raw = obj.get();
    raw->AttachTo(parent, std::move(obj), -1);
    return raw;
}

// Clears the flag on the whole subtree before root is activated. A child's own refresh finds its
// parent still inactive and changes nothing, so the callbacks come from root's refresh, parents
// before children.
void Scene::FinishConstruction(SceneObject& root) {
    root.constructing_ = false;
    for (SceneObject* child : root.children()) {
        FinishConstruction(*child);
    }
    // Under a parent that is still being built, activation waits for that parent's own
    // FinishConstruction.
    if (root.parent() == nullptr || !root.parent()->constructing_) {
        RefreshActivation(root);
    }
}

// The object must be a root of this scene, as the search result is used without a check for the
// end. The slot is returned by reference so that DetachFromParent can move ownership out of it.
std::unique_ptr<SceneObject>& Scene::RootSlot(SceneObject& obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &obj; });
    return *it;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) {
        out.push_back(r.get());
    }
    return out;
}

int Scene::objectCount() const {
    int count = 0;
    std::vector<const SceneObject*> stack;
    for (const auto& r : roots_) {
        stack.push_back(r.get());
    }
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        ++count;
        for (SceneObject* c : o->children()) {
            stack.push_back(c);
        }
    }
    return count;
}

// ---- activation ----

void Scene::RefreshActivation(SceneObject& obj) {
    if (obj.constructing_ || obj.destroying_) {
        return;
    }
    BusyScope busy(*this);
    bool parentActive = obj.parent() == nullptr || obj.parent()->activeInHierarchy_;
    // An object with activeSelf_ set under an inactive parent stays inactive; its own flag takes
    // effect once the parent activates. An unchanged result returns early, so repeated calls send
    // no second round of callbacks.
    bool shouldBeActive = obj.activeSelf_ && parentActive;
    if (shouldBeActive == obj.activeInHierarchy_) {
        return;
    }
    if (shouldBeActive) {
        Activate(obj);
    } else {
        Deactivate(obj);
    }
}

void Scene::Activate(SceneObject& obj) {
    // Plain pointers suffice: nothing is freed while the scene is busy, a destroyed component
    // says so, and RefreshActivation passes over an object being destroyed.
    obj.activeInHierarchy_ = true;
    ForEachComponentPointer(obj, [&](Component& c) {
        if (!obj.activeInHierarchy_ || c.destroyed_) {
            return;
        }
        WakeComponent(c);
        if (c.enabled_ && obj.activeInHierarchy_ && !c.destroyed_) {
            GoLive(c);
        }
    });
    if (obj.children().empty()) {
        return;
    }
    for (SceneObject* child : std::vector<SceneObject*>(obj.children())) {
        if (obj.activeInHierarchy_) {
            RefreshActivation(*child);
        }
    }
}

void Scene::Deactivate(SceneObject& obj) {
    obj.activeInHierarchy_ = false;
    ForEachComponentSnapshot(obj, [&](Component& c) {
        GoDormant(c);
        // Stopped for disabled components too, as GoDormant returns early for those that are not
        // live.
        routines_.StopAll(c);
    });
    for (auto& child : ChildSnapshot(obj)) {
        // Leaves each child's activeSelf_ alone, so reactivating the parent brings back just the
        // children that were switched on themselves.
        if (SceneObject* o = child.get(); o != nullptr && o->activeInHierarchy_) {
            Deactivate(*o);
        }
    }
}

void Scene::WakeComponent(Component& c) {
    if (c.awoken_) {
        return;
    }
    c.awoken_ = true;
    if (!c.callsAwake_) {
        return;  // the base Awake does nothing: a floor tile's renderer
    }
    BusyScope busy(*this);
    RunGuarded(&c, "Awake", [&c] { c.Awake(); });
}

void Scene::GoLive(Component& c) {
    if (c.live_ || c.destroyed_) {
        return;
    }
    BusyScope busy(*this);
    c.live_ = true;
    c.sceneObject().LiveSetChanged();
    if (!c.started_ && !c.callsStart_ && !c.callsUpdate_) {
        c.started_ = true;  // no Start to call and no Update to wait for: a floor tile, a mesh
    } else if (!c.started_) {
        pendingStart_.emplace_back(&c);
    } else {
        AddToUpdates(c);
    }
    RunGuarded(&c, "OnEnable", [&c] { c.OnEnable(); });
}

void Scene::GoDormant(Component& c) {
    if (!c.live_) {
        return;
    }
    BusyScope busy(*this);
    c.live_ = false;
    c.sceneObject().LiveSetChanged();
    RemoveFromUpdates(c);
    RunGuarded(&c, "OnDisable", [&c] { c.OnDisable(); });
}

void Scene::AddToUpdates(Component& c) {
    if (c.updateIndex_ < 0 && c.callsUpdate_) {
        c.updateIndex_ = static_cast<int>(updates_.size());
        updates_.push_back(&c);
    }
}

void Scene::RemoveFromUpdates(Component& c) {
    if (c.updateIndex_ >= 0) {
        // The slot is emptied rather than erased, because RunUpdates may be walking the list and
        // other components store their index into it. RunUpdates closes the gaps after its loop.
        updates_[static_cast<size_t>(c.updateIndex_)] = nullptr;
        c.updateIndex_ = -1;
        updatesHaveGaps_ = true;
    }
}

// ---- frame loop ----

void Scene::Step(float dt) {
    BusyScope busy(*this);
    // Free functions such as CreateObject must reach this scene during its frame, even if another
    // one is active outside it.
    Scene* previous = g_active;
    g_active = this;
    Time::Advance(dt);
    RunPhase(ScenePhase::Input, dt);
    RunPhase(ScenePhase::Physics, dt);
    // Starts come before updates, so a component gets its first Update in the same frame as its
    // Start.
    RunStarts();
    RunUpdates();
    routines_.ResumeDue();
    routines_.RunDueInvokes();
    RunPhase(ScenePhase::Tweens, dt);
    // Runs before drawing, so an object destroyed without delay during this frame's updates is
    // already out of the tree when the draw systems run.
    RunDeferredDestruction();
    RunPhase(ScenePhase::Draw, dt);
    if (previous != nullptr) {
        g_active = previous;
    }
}

void Scene::RunPhase(ScenePhase phase, float dt) {
    for (auto& system : systems_[static_cast<int>(phase)]) {
        system->Step(*this, dt);
    }
}

void Scene::RunStarts() {
    // Components that go live during a Start wait for the next frame's pass.
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (c == nullptr || c->started_ || !c->live_ || c->destroyed_) {
            continue;
        }
        c->started_ = true;
        RunGuarded(c, "Start", [c] { c->Start(); });
        if (c->live_ && !c->destroyed_) {
            AddToUpdates(*c);
        }
    }
}

void Scene::RunUpdates() {
    // The count is fixed up front, so components appended by an Update wait for the next frame.
    // Access by index stays valid when the vector reallocates.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = updates_[i]) {
            RunGuarded(c, "Update", [c] { c->Update(); });
        }
    }
    if (updatesHaveGaps_) {
        // Erasing keeps the remaining order, but positions shift: with slots A, null, B, component
        // B moves from index 2 to 1, so each updateIndex_ must be rewritten.
        std::erase(updates_, nullptr);
        for (size_t i = 0; i < updates_.size(); ++i) {
            updates_[i]->updateIndex_ = static_cast<int>(i);
        }
        updatesHaveGaps_ = false;
    }
}

// ---- destruction ----

void Scene::Destroy(SceneObject* obj, float delay) {
    if (obj == nullptr) {
        return;
    }
    // Only the due time is stored. Called at time 2.0 with a delay of 0.5, the object goes in the
    // first sweep at which the time has reached 2.5, give or take the small tolerance there.
    pendingDestroy_.push_back({Ref<SceneObject>(obj), {}, Time::time() + delay});
}

void Scene::Destroy(Component* component) {
    if (component == nullptr) {
        return;
    }
    pendingDestroy_.push_back({{}, Ref<Component>(component), Time::time()});
}

void Scene::RunDeferredDestruction() {
    if (pendingDestroy_.empty()) {
        return;
    }
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // Due entries are split off before any callback runs, so a Destroy call made from OnDestroy
    // lands in the new pendingDestroy_ and waits for the next sweep instead of changing the list
    // being walked.
    for (auto& p : pendingDestroy_) {
        (p.at <= Time::time() + 1e-5 ? due : later).push_back(std::move(p));
    }
    pendingDestroy_ = std::move(later);
    for (auto& p : due) {
        // Targets that were destroyed in the meantime read as empty and are skipped.
        if (SceneObject* o = p.obj.get()) {
            DestroyImmediate(o);
        } else if (Component* c = p.component.get()) {
            DestroyImmediate(c);
        }
    }
}

// Callbacks may add, remove, move or destroy components and objects anywhere: each list is read
// again until a pass finds nothing left to do, and nothing is freed while a destruction runs, so
// the pointers read here stay valid.
void Scene::DestroyCallbacks(SceneObject& obj) {
    obj.destroying_ = true;
    // Looked for first, so the pass that finds nothing left copies no list.
    auto anyLeft = [&obj] {
        return std::any_of(obj.components().begin(), obj.components().end(),
                           [&obj](const auto& c) { return c->owner_ == &obj && !c->destroyed_; });
    };
    while (anyLeft()) {
        ForEachComponentPointer(obj, [&](Component& c) {
            if (c.owner_ == &obj && !c.destroyed_) {
                Retire(c);
            }
        });
    }
    // By index over the list itself, which callbacks may change: one that takes a sibling out
    // makes this pass skip a child, which the next pass visits. A board of a thousand tiles is
    // never copied.
    for (bool visited = true; visited;) {
        visited = false;
        for (size_t i = 0; i < obj.children().size(); ++i) {
            SceneObject* child = obj.children()[i];
            if (child->parent_ == &obj && !child->destroying_) {
                DestroyCallbacks(*child);
                visited = true;
            }
        }
    }
}

void Scene::Retire(Component& c) {
    GoDormant(c);
    if (c.destroyed_) {
        return;  // its OnDisable destroyed it
    }
    routines_.ForgetOwner(c);
    RemoveFromUpdates(c);
    // Set before OnDestroy, so a DestroyImmediate on the same component from inside that callback
    // returns at once.
    c.destroyed_ = true;
    c.sceneObject().ComponentsChanged();
    // A component that never had Awake gets no OnDestroy either.
    if (c.awoken_) {
        RunGuarded(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
}

void Scene::ExpireTree(SceneObject& obj) {
    obj.Expire();
    for (const auto& c : obj.components_) {
        c->Expire();
    }
    for (SceneObject* child : obj.children()) {
        ExpireTree(*child);
    }
}

void Scene::Bury(std::unique_ptr<SceneObject> obj) {
    ExpireTree(*obj);
    buriedObjects_.push_back(std::move(obj));
}

void Scene::Bury(std::unique_ptr<Component> component) {
    component->Expire();
    buriedComponents_.push_back(std::move(component));
}

void Scene::FreeBuriedWhenIdle() {
    while (busy_ == 0 && (!buriedComponents_.empty() || !buriedObjects_.empty())) {
        // The lists are moved to locals because destructors may bury more. With busy_ raised,
        // those additions collect in the members and a later pass frees them.
        auto components = std::move(buriedComponents_);
        auto objects = std::move(buriedObjects_);
        buriedComponents_.clear();
        buriedObjects_.clear();
        // Components first: their owners may be among the objects.
        BusyScope busy(*this);
        components.clear();
        objects.clear();
    }
}

void Scene::DestroyImmediate(SceneObject* obj) {
    // An object already being destroyed is finished by the outer call.
    if (obj == nullptr || obj->destroying_) {
        return;
    }
    BusyScope busy(*this);
    // Callbacks run while the object is still attached, so OnDestroy can still reach its parent;
    // detaching and emptying the handles come after.
    DestroyCallbacks(*obj);
    obj->activeInHierarchy_ = false;
    Bury(obj->DetachFromParent());
}

void Scene::DestroyImmediate(Component* component) {
    if (component == nullptr || component->destroyed_) {
        return;
    }
    BusyScope busy(*this);
    SceneObject& owner = component->sceneObject();
    Retire(*component);
    auto& list = owner.components_;
    // Searched only after Retire, since its callbacks may have changed the list and would
    // invalidate an earlier iterator.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) {
        Bury(std::move(*it));
        list.erase(it);
    }
}

void Scene::DestroyAllExceptKept() {
    BusyScope busy(*this);
    // roots() returns a copy, and the busy count keeps its pointers valid if a callback destroys a
    // later root. The keep flag is read on roots only, so a marked child goes with its unmarked
    // root.
    for (SceneObject* root : roots()) {
        if (!root->keepOnSceneLoad_) {
            DestroyImmediate(root);
        }
    }
}

// ---- queries and app events ----

SceneObject* Scene::Find(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        // For "Menu/Top/Play" the root name is "Menu" and "Top/Play" is looked up below it. Roots
        // sharing the name are tried in turn until one leads to an active object.
        std::string rootName = nameOrPath.substr(0, slash);
        for (const auto& r : roots_) {
            if (r->name() == rootName && r->activeInHierarchy()) {
                SceneObject* found = r->Find(nameOrPath.substr(slash + 1));
                if (found != nullptr && found->activeInHierarchy()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    std::vector<SceneObject*> stack;
    // Pushed in reverse so that the first root is popped first; doing the same for children gives
    // parent-first hierarchy order. An inactive object is dropped with its whole subtree.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) {
            continue;
        }
        if (o->name() == nameOrPath) {
            return o;
        }
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return nullptr;
}

void Scene::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) {
        RunGuarded(&c, "OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); });
    });
}

void Scene::SendApplicationQuit() {
    ForEachLiveComponent(
        [](Component& c) { RunGuarded(&c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); }); });
}

template <class Fn>
void Scene::ForEachLiveComponent(Fn fn) {
    // Busy: what a callback destroys keeps its memory until the walk is over.
    BusyScope busy(*this);
    for (SceneObject* root : roots()) {
        ForEachLiveComponentUnder(*root, fn);
    }
}

SceneObject* CreateObject(const std::string& name, SceneObject* parent) {
    // Without a parent, an active scene must exist. With one, the new object joins the parent's
    // scene, whichever is active.
    Scene* scene = parent != nullptr ? &parent->scene() : Scene::Active();
    return scene->CreateObject(name, parent);
}
void Destroy(SceneObject* obj, float delay) {
    if (obj != nullptr) {
        // The request goes to the scene that owns the object, even when another scene is active.
        obj->scene().Destroy(obj, delay);
    }
}
void Destroy(Component* component) {
    if (component != nullptr) {
        component->sceneObject().scene().Destroy(component);
    }
}
void DestroyImmediate(SceneObject* obj) {
    if (obj != nullptr) {
        obj->scene().DestroyImmediate(obj);
    }
}
void DestroyImmediate(Component* component) {
    if (component != nullptr) {
        component->sceneObject().scene().DestroyImmediate(component);
    }
}

}  // namespace engine
