#pragma once

#include "engine/core/Scene.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"

namespace uitest {

/// A screen-space canvas at the harness's screen size, and helpers to build rectangles on it.
class UiFixture {
  public:
    UiFixture() {
        auto* obj = world.scene().CreateObject("Canvas");
        canvas = obj->AddComponent<engine::Canvas>();
    }

    engine::RectTransform* Rect(engine::SceneObject* parent, const std::string& name, engine::Vec2 anchorMin,
                                engine::Vec2 anchorMax, engine::Vec2 sizeDelta, engine::Vec2 anchored = {},
                                engine::Vec2 pivot = {0.5f, 0.5f}) {
        auto* obj = world.scene().CreateObject(name, parent != nullptr ? parent : &canvas->sceneObject());
        auto* rt = obj->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchored);
        return rt;
    }
    /// A centred square of `size` at canvas point `centre` (canvas of the harness's 1080 × 1920 screen).
    engine::RectTransform* Square(engine::SceneObject* parent, const std::string& name, engine::Vec2 centre,
                                  float size) {
        return Rect(parent, name, {0, 0}, {0, 0}, {size, size}, centre);
    }

    test::Harness world;
    engine::Canvas* canvas = nullptr;
    engine::ScriptedPointer pointer;
};

}  // namespace uitest
