#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"
#include "engine/data/Json.h"

namespace engine {

class Scene;

/// A template (or scene) file: an object tree with names, tags, active flags, transforms and
/// components with their field values. Loaded by resource path, e.g. "Prefabs/Cube".
class Template : public Asset {
  public:
    /// text is JSON that JsonCursor::Takes, or that the library wrote (see Parse).
    Template(std::string text, std::string file) : text_(std::move(text)), file_(std::move(file)) {}
    const std::string& text() const { return text_; }
    const std::string& file() const { return file_; }
    std::string name() const;

    /// Checks a template file; logs an error naming the file and returns null when it is broken.
    /// The text is kept, not a Json tree: each instantiation builds its objects straight from it.
    static std::shared_ptr<Template> Parse(std::string text, const std::string& file);

  private:
    std::string text_;
    std::string file_;
};

/// New objects from a template, named "<name>(Clone)", under parent (or as a root of the active scene).
/// Returns null and logs an error naming the file and the path inside it when the template is broken.
SceneObject* Instantiate(const Template& tmpl, SceneObject* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<Template>& tmpl, SceneObject* parent = nullptr);
/// A copy of a live object tree; references inside the tree point into the copy.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
/// The same copy, its root named `name` instead of "<name>(Clone)": saves making a name only to replace it.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, std::string name);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, SceneObject* parent = nullptr) {
    SceneObject* copy = Instantiate(original.sceneObject(), parent);
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
}

/// Adds the objects of a scene file ("Scenes/Game") to the scene. False, with an error logged, when broken.
bool LoadScene(Scene& scene, const std::string& path);
/// The same from a scene file's text; file names it in messages.
bool LoadSceneText(Scene& scene, const std::string& text, const std::string& file);
/// Replaces the scene's objects (except those kept across loads) with those of a scene file.
bool LoadSceneReplacing(Scene& scene, const std::string& path);

/// The template form of a live object tree, for debugging dumps.
Json DumpObject(const SceneObject& root);

void RegisterTemplateLoader();

}  // namespace engine
