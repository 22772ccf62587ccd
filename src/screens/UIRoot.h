#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "screens/EUILEVELTYPE.h"

class UIBase;

/// The root of the screens: the UI camera and one root object per layer.
class UIRoot : public engine::Component {
  public:
    void Init();
    engine::Camera* GetUICamera() const { return _UICamera.get(); }
    void ShowUI(UIBase* screen);
    void ShowUI(UIBase* screen, int siblingIndex);
    void HideUI(UIBase* screen);

    /// The registered root of a layer, or null.
    engine::SceneObject* LayerRoot(EUILEVELTYPE level) const;

  private:
    engine::Ref<engine::Camera> _UICamera;
    std::map<EUILEVELTYPE, engine::Ref<engine::SceneObject>> _rootGroup;
};
