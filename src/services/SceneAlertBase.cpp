/*
 * Creates a pop-up from its template as a child of the scene's canvas for the holder classes; a
 * missing canvas, template or component is logged and comes back to the holder as null.
 */
#include "services/SceneAlertBase.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/ui/Canvas.h"

namespace zentik {

engine::SceneObject* SceneAlertBase::canvas() const {
    engine::Scene& scene = sceneObject().scene();
    if (auto* found = scene.FindObjectOfType<engine::Canvas>()) {
        return &found->sceneObject();
    }
    if (auto* named = scene.Find("Canvas")) {
        return named;
    }
    engine::Log::Info("获取 canvas 节点失败原因：the scene has no canvas and no object named \"Canvas\"");
    return nullptr;
}

// The canvas is looked up first, so without one no template is loaded.
engine::SceneObject* SceneAlertBase::InstantiateUnderCanvas(const std::string& templatePath) const {
    engine::SceneObject* parent = canvas();
    if (parent == nullptr) {
        return nullptr;
    }
    auto tmpl = engine::Resources::Load<engine::Template>(templatePath);
    if (!tmpl) {
        engine::Log::Error("cannot load the pop-up template \"" + templatePath + "\"");
        return nullptr;
    }
    return engine::Instantiate(tmpl, parent);
}

// The copy is already in the scene by now, so it is destroyed here, because the caller receives
// only null. The template path doubles as the component's name in the message.
void SceneAlertBase::ReportMissingComponent(const std::string& templatePath, engine::SceneObject& popup) {
    engine::Log::Error("pop-up template \"" + templatePath + "\" has no " + templatePath + " component");
    engine::Destroy(&popup);
}

}  // namespace zentik
