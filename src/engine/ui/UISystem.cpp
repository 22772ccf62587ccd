/*
 * Keeps the lists of scroll rects and canvases that registered themselves, and each step advances
 * the scrolls before laying out the canvases. Both lists hold Refs without duplicates, and entries
 * whose object is gone are dropped along the way.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void UISystem::Step(Scene& scene, float /*dt*/) {
    std::erase_if(scrolls_, [](const Ref<ScrollRect>& r) { return !r; });
    // Iterates over a copy, because a LateStep that adds or removes a ScrollRect would invalidate
    // iterators into scrolls_.
    auto snapshot = scrolls_;
    for (auto& ref : snapshot) {
        if (ScrollRect* s = ref.get(); s != nullptr && s->isActiveAndEnabled()) {
            // Uses unscaled time in place of the dt parameter, so scrolling does not follow the
            // time scale.
            s->LateStep(Time::unscaledDeltaTime());
        }
    }
    Canvas::LayoutAll(scene);
}

void UISystem::Add(Canvas& canvas) {
    for (auto& r : canvases_) {
        if (r.get() == &canvas) {
            return;
        }
    }
    canvases_.emplace_back(&canvas);
}

void UISystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& r) { return r.get() == &canvas || !r; });
}

// Prunes dead entries first, so the returned pointers are non-null at the time of the call.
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
