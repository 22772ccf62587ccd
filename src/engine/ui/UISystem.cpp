/*
 * Steps the registered scroll rects, lays out the canvases, and keeps a sorted list of root
 * canvases. Add and Remove for canvases raise canvasEdits_, and rootCanvases rebuilds its list
 * when RootsHold finds that counter, a SceneObject version or a sorting order changed.
 * Registrations are Refs, so entries of destroyed components read as null and are swept out.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void UISystem::Step(Scene& scene, float /*dt*/) {
    std::erase_if(scrolls_, [](const Ref<ScrollRect>& r) { return !r; });
    // Iterates a copy because a handler run by LateStep may enable or disable scroll rects, which
    // edits scrolls_.
    auto snapshot = scrolls_;
    for (auto& ref : snapshot) {
        if (ScrollRect* s = ref.get(); s != nullptr && s->isActiveAndEnabled()) {
            s->LateStep(Time::unscaledDeltaTime());
        }
    }
    // Comes last, so content moved by the glide is laid out in the same frame.
    Canvas::LayoutAll(scene);
}

void UISystem::Add(Canvas& canvas) {
    for (auto& r : canvases_) {
        if (r.get() == &canvas) {
            return;
        }
    }
    canvases_.emplace_back(&canvas);
    ++canvasEdits_;
}

void UISystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& r) { return r.get() == &canvas || !r; });
    ++canvasEdits_;
}

bool UISystem::RootsHold() const {
    // Checked before the loop below: roots_ holds raw pointers, which are good only while the live
    // set is unchanged.
    if (rootsHierarchy_ != SceneObject::hierarchyVersion() || rootsLive_ != SceneObject::liveVersion() ||
        rootsCanvasEdits_ != canvasEdits_) {
        return false;
    }
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i]->sortingOrder != rootOrders_[i]) {
            return false;
        }
    }
    return true;
}

const std::vector<Canvas*>& UISystem::rootCanvases() {
    if (RootsHold()) {
        return roots_;
    }
    roots_.clear();
    rootOrders_.clear();
    for (auto& r : canvases_) {
        if (Canvas* c = r.get(); c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas()) {
            roots_.push_back(c);
        }
    }
    // Stable, so canvases with equal orders stay as registered: orders 1, 0, 1 give the second,
    // first, third.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots_) {
        rootOrders_.push_back(c->sortingOrder);
    }
    rootsHierarchy_ = SceneObject::hierarchyVersion();
    rootsLive_ = SceneObject::liveVersion();
    rootsCanvasEdits_ = canvasEdits_;
    return roots_;
}

std::vector<Canvas*> UISystem::canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (auto& r : canvases_) {
        out.push_back(r.get());
    }
    return out;
}

void UISystem::Add(ScrollRect& scroll) {
    for (auto& r : scrolls_) {
        if (r.get() == &scroll) {
            return;
        }
    }
    scrolls_.emplace_back(&scroll);
}

void UISystem::Remove(ScrollRect& scroll) {
    std::erase_if(scrolls_, [&scroll](const Ref<ScrollRect>& r) { return r.get() == &scroll || !r; });
}

}  // namespace engine
