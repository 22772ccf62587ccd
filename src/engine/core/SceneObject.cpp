/*
 * Keeps the object tree consistent while nodes move, gain components and die. Each move takes the
 * node out of its owner's list with DetachFromParent, which hands back ownership, and puts it in
 * another with AttachTo; SetParent then restores the world placement if asked and has the scene
 * refresh activation. Adding a component, or tearing an object down, goes through
 * ComponentsChanged, which forgets the remembered type lookups. The two version counters are
 * shared by all scenes and move only for objects in a layout tree.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
uint64_t g_hierarchyVersion = 1;
uint64_t g_liveVersion = 1;
constexpr size_t kObjectsPerChunk = 64;  // about 16 KiB
// Being constinit, the pool is ready before any dynamic initializer runs, so objects may be
// created from one.
constinit BlockPool g_objectPool(sizeof(SceneObject), alignof(SceneObject), kObjectsPerChunk);
}  // namespace

void* SceneObject::operator new(std::size_t size) {
    return g_objectPool.TakeFor(size);
}

// The destructor is virtual, so size is that of the object's dynamic type, the same figure
// operator new was given.
void SceneObject::operator delete(void* block, std::size_t size) noexcept {
    g_objectPool.GiveFor(block, size);
}

/// The kept copies of the tags, in the order first used. A game has a handful of tags, so they
/// are never dropped (nor is the list, which objects destroyed at exit may still read); a deque
/// keeps each copy in place as the list grows, and tagNames_ points at them all.
class SceneObject::TagList {
  public:
    static TagList& Shared() {
        static TagList& tags = *new TagList();
        return tags;
    }

    // Returns the index of a tag already listed, otherwise copies it in at the end. Indexes are
    // never reused or moved, so an object can hold one for life.
    uint16_t IndexOf(const std::string& tag) {
        for (size_t i = 0; i < names_.size(); ++i) {
            if (*names_[i] == tag) {
                return static_cast<uint16_t>(i);
            }
        }
        // Index 65535 is the last that fits in uint16_t: the 65,536th tag is still accepted, and
        // the next one throws before anything is changed.
        if (names_.size() > UINT16_MAX) {
            throw std::length_error("too many distinct tags: cannot add \"" + tag + "\"");
        }
        names_.push_back(&kept_.emplace_back(tag));
        // The push may have moved the pointer array, so tagNames_ is set again after each
        // addition.
        tagNames_ = names_.data();
        return static_cast<uint16_t>(names_.size() - 1);
    }

  private:
    // Takes index 0, which is what a new object's tagIndex_ holds.
    TagList() { IndexOf("Untagged"); }

    std::deque<std::string> kept_;
    std::vector<const std::string*> names_;
};

const std::vector<SceneObject*> SceneObject::kNoChildren;

// Made on first need. It is const because GetComponent, a const call, may have to store an answer
// here.
SceneObject::Aside& SceneObject::OwnAside() const {
    if (aside_ == nullptr) {
        aside_ = std::make_unique<Aside>();
    }
    return *aside_;
}

std::vector<SceneObject*>& SceneObject::OwnChildren() {
    return OwnAside().children;
}

uint64_t SceneObject::hierarchyVersion() {
    return g_hierarchyVersion;
}

uint64_t SceneObject::liveVersion() {
    return g_liveVersion;
}

bool SceneObject::InLayoutTree() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (o->shapesLayout_) {
            return true;
        }
    }
    return false;
}

void SceneObject::LiveSetChanged() const {
    if (InLayoutTree()) {
        ++g_liveVersion;
    }
}

// The caller has already searched both places, so duplicates are not checked for. A null type
// marks the in-place slot as free; a null found is a real answer, meaning that no such component
// exists.
void SceneObject::Remember(const LookupEntry& entry) const {
    if (firstLookup_.type == nullptr) {
        firstLookup_ = entry;
        return;
    }
    OwnAside().moreLookups.push_back(entry);
}

// Negative answers have to go too: a GetComponent that found nothing would otherwise go on hiding
// a component added since.
void SceneObject::ComponentsChanged() {
    firstLookup_ = {};
    if (aside_ != nullptr) {
        aside_->moreLookups.clear();
    }
    if (InLayoutTree()) {
        ++g_hierarchyVersion;
    }
}

SceneObject::SceneObject(Scene& scene, std::string&& name) : scene_(&scene), name_(std::move(name)) {
    TagList::Shared();  // every object's tag is read through tagNames_, which the list sets
}

void SceneObject::SetTag(const std::string& tag) {
    // By reference: a clone passes its source's tag, almost always the one it already has.
    if (tag != TagNamed(tagIndex_)) {
        tagIndex_ = TagList::Shared().IndexOf(tag);
    }
}

void SceneObject::CopyStateFrom(const SceneObject& source) {
    // Under construction no activation runs, so the flag is taken as it is.
    tagIndex_ = source.tagIndex_;
    activeSelf_ = source.activeSelf_;
    transform().CopyLocalFrom(source.transform());
}

void SceneObject::CopyLookupFrom(const SceneObject& source) {
    const LookupEntry& asked = source.firstLookup_;
    // With one component on each side there is no question of which of several would match first.
    if (asked.type == nullptr || source.components_.size() != 1 || components_.size() != 1) {
        return;
    }
    const Component* theirs = source.components_[0].get();
    Component* mine = components_[0].get();
    if (typeid(*theirs) != typeid(*mine)) {
        return;
    }
    // The answer is a base of the source's component, found at the same offset in the copy's.
    void* found = nullptr;
    if (asked.found != nullptr) {
        // Two objects of the same dynamic type share a layout: if the answer lay 16 bytes into the
        // source's component, it lies 16 bytes into the copy's.
        const auto offset = static_cast<const char*>(asked.found) - reinterpret_cast<const char*>(theirs);
        found = reinterpret_cast<char*>(mine) + offset;
    }
    firstLookup_ = {asked.type, found};
}

SceneObject::~SceneObject() {
    // Children go first so that every component is destroyed while its parent still exists.
    if (aside_ != nullptr) {
        for (SceneObject* child : aside_->children) {
            delete child;
        }
        aside_->children.clear();
    }
    // Remembered answers are dropped before the components they point to are freed. The parent, if
    // there is one, still exists here, so the walk up the ancestors is valid.
    ComponentsChanged();
    components_.clear();
}

bool SceneObject::IsComponentDestroyed(const Component& c) {
    return c.destroyed_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_->RefreshActivation(*this);
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children()[static_cast<size_t>(index)];
}

// Follows the path one level at a time. For "Top/btnSetting" the first pass takes "Top" and sets
// start to 4, the second takes "btnSetting" and stops. Only the first child with a matching name
// is followed, without trying a later namesake, and inactive children count as well.
SceneObject* SceneObject::Find(const std::string& path) const {
    const SceneObject* node = this;
    size_t start = 0;
    // Allowing start to equal the size gives "Top/" an empty last part, which must match a child
    // with an empty name, instead of quietly returning Top.
    while (node != nullptr && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (SceneObject* child : node->children()) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        node = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<SceneObject*>(node == this ? nullptr : node);
}

// The result is the sole owner of this object and its subtree, so dropping it deletes them;
// callers pass it straight to AttachTo.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    // Asked before parent_ is cleared, because the old ancestors decide whether a layout tree
    // loses something.
    if (InLayoutTree()) {
        ++g_hierarchyVersion;
    }
    std::unique_ptr<SceneObject> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->aside_->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        self.reset(this);
    } else {
        auto& slot = scene_->RootSlot(*this);
        self = std::move(slot);
        // Moving the pointer out left a null entry in the roots, which is removed here.
        std::erase_if(scene_->roots_, [](auto& p) { return p == nullptr; });
    }
    parent_ = nullptr;
    return self;
}

void SceneObject::AttachTo(SceneObject* parent, std::unique_ptr<SceneObject> self, int index) {
    // Set first, so that the layout check below walks the new ancestors.
    parent_ = parent;
    if (InLayoutTree()) {
        ++g_hierarchyVersion;
    }
    auto place = [&](auto& list, auto&& entry) {
        const size_t size = list.size();
        // A negative or too large index appends: in a list of 3, both -1 and 7 give position 3,
        // while 1 gives 1.
        const size_t at = index < 0 || static_cast<size_t>(index) > size ? size : static_cast<size_t>(index);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    };
    if (parent != nullptr) {
        place(parent->OwnChildren(), self.get());
        self.release();  // the parent owns it now
    } else {
        place(scene_->roots_, std::move(self));
    }
}

// An object does not count as its own ancestor, which is why SetParent tests for itself
// separately.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // Moving under itself or a descendant would close a loop in the tree, so such a call is
    // ignored.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        return;
    }
    // Read before detaching, as all three depend on the old ancestors.
    Vec3 worldPos = transform().position();
    Quat worldRot = transform().rotation();
    Vec3 worldScale = transform().lossyScale();
    auto self = DetachFromParent();
    AttachTo(parent, std::move(self), -1);
    // Needed even when the local values stay: a root at version 9 moved under a parent made at 5
    // still has 9 as its largest version, so its old matrix would pass as current.
    transform().MarkWorldDirty();
    if (worldPositionStays) {
        transform().SetPosition(worldPos);
        transform().SetRotation(worldRot);
        Vec3 parentScale = parent != nullptr ? parent->transform().lossyScale() : Vec3::One();
        // Undoes the per-axis product of lossyScale: world 2 under parent 4 gives local 0.5. On an
        // axis where the parent's scale is 0, the world value is used as it is.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        transform().SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                   safeDiv(worldScale.z, parentScale.z)});
    }
    // Comes last, so the refresh works with the new ancestors and the final placement.
    scene_->RefreshActivation(*this);
}

int SceneObject::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        const auto& siblings = parent_->children();
        const auto it = std::find(siblings.begin(), siblings.end(), this);
        return it != siblings.end() ? static_cast<int>(it - siblings.begin()) : -1;
    }
    const auto& roots = scene_->roots_;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index counts places after removal: moving A to 1 in A, B, C leaves B, C and then gives B, A,
// C. Negatives become 0 because AttachTo would read them as last.
void SceneObject::SetSiblingIndex(int index) {
    SceneObject* parent = parent_;
    auto self = DetachFromParent();
    AttachTo(parent, std::move(self), index < 0 ? 0 : index);
}

void SceneObject::SetAsLastSibling() {
    SceneObject* parent = parent_;
    auto self = DetachFromParent();
    AttachTo(parent, std::move(self), -1);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    // Updated before ComponentsChanged, so that an object's first layout component already moves
    // the hierarchy version.
    shapesLayout_ = shapesLayout_ || c->shapesLayout();
    components_.push_back(std::move(component));
    ComponentsChanged();
    if (!constructing_ && !destroying_ && activeInHierarchy_) {
        scene_->WakeComponent(*c);
        // Checked again because whatever the wake runs may have disabled or destroyed the
        // component, or deactivated the object.
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy_) {
            scene_->GoLive(*c);
        }
    }
    return c;
}

}  // namespace engine
