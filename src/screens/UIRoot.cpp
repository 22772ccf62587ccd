/*
 * Keeps screens parented under one object per layer of the UI hierarchy. Init looks up the camera
 * and the layer objects among the direct children by name, and until it has run LayerRoot finds
 * nothing and screens land directly under this object. Showing moves a screen into its layer and
 * resets its transform, while hiding only moves it to the Hide layer.
 */
#include "screens/UIRoot.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIBase.h"

namespace {
constexpr EUILEVELTYPE kLayers[] = {EUILEVELTYPE::Hide, EUILEVELTYPE::Main, EUILEVELTYPE::Middle,
                                    EUILEVELTYPE::Pop, EUILEVELTYPE::Tip};

engine::SceneObject* DirectChild(const engine::SceneObject& parent, const std::string& name) {
    for (engine::SceneObject* child : parent.children()) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}
}  // namespace

void UIRoot::Init() {
    engine::SceneObject* cameraObject = DirectChild(sceneObject(), "UICamera");
    engine::Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    // Without a camera the layers are not registered either, so later screens are placed under
    // this object itself.
    if (camera == nullptr) {
        engine::Log::Error("找不到UI相机");
        return;
    }
    _UICamera = camera;
    for (EUILEVELTYPE level : kLayers) {
        if (engine::SceneObject* root = DirectChild(sceneObject(), LayerRootName(level))) {
            _rootGroup[level] = root;
        }
    }
}

engine::SceneObject* UIRoot::LayerRoot(EUILEVELTYPE level) const {
    auto it = _rootGroup.find(level);
    return it != _rootGroup.end() ? it->second.get() : nullptr;
}

void UIRoot::ShowUI(UIBase* screen) {
    if (screen == nullptr || screen->isDestroyed()) {
        engine::Log::Error("不存在的UI类型:" +
                           (screen != nullptr ? EUILEVELTYPEName(screen->UILevelType) : ""));
        return;
    }
    engine::SceneObject& obj = screen->sceneObject();
    engine::SceneObject* layer = LayerRoot(screen->UILevelType);
    obj.SetParent(layer != nullptr ? layer : &sceneObject(), false);
    // Follows SetParent because the index counts among the new layer's children. The engine gets
    // one less than the screen's own index: 3 is passed as 2.
    obj.SetSiblingIndex(screen->SiblingIndex - 1);
    obj.transform().SetLocalPosition({0, 0, 0});
    obj.transform().SetLocalRotation({});
    obj.transform().SetLocalScale({1, 1, 1});
    if (auto* rect = obj.GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({0, 0});
    }
}

void UIRoot::ShowUI(UIBase* screen, int siblingIndex) {
    if (screen == nullptr) {
        return;
    }
    screen->SiblingIndex = siblingIndex;
    ShowUI(screen);
}

void UIRoot::HideUI(UIBase* screen) {
    if (screen == nullptr || screen->isDestroyed()) {
        return;
    }
    engine::SceneObject* hide = LayerRoot(EUILEVELTYPE::Hide);
    // Only the parent changes here; the screen's active flag and transform values are not set.
    screen->sceneObject().SetParent(hide != nullptr ? hide : &sceneObject(), false);
}
