#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zentik {

/// Base of the pop-up holders: finds the canvas a pop-up is shown on.
class SceneAlertBase : public engine::Component {
  public:
    /// The first UI canvas of the scene, else the object named "Canvas"; null (and an info line
    /// saying why) when there is neither.
    engine::SceneObject* canvas() const;

  protected:
    /// A new pop-up from the template at templatePath, a child of the canvas keeping the template's
    /// local layout, and its component T; null when there is no canvas or the template is broken.
    template <class T>
    T* InstantiatePopup(const std::string& templatePath) const {
        engine::SceneObject* popup = InstantiateUnderCanvas(templatePath);
        if (popup == nullptr) {
            return nullptr;
        }
        T* component = popup->GetComponent<T>();
        if (component == nullptr) {
            ReportMissingComponent(templatePath, *popup);
        }
        return component;
    }

  private:
    engine::SceneObject* InstantiateUnderCanvas(const std::string& templatePath) const;
    static void ReportMissingComponent(const std::string& templatePath, engine::SceneObject& popup);
};

}  // namespace zentik
