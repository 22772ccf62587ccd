#include "FuzzTargets.h"

#include <cstdlib>
#include <string>

#include "FuzzWorld.h"
#include "JsonAgreement.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"

namespace fuzz {

void TemplateReader(const uint8_t* data, size_t size) {
    FuzzWorld::Get();
    engine::LogCapture log;
    std::string text = FuzzWorld::Text(data, size);
    JsonAgreement::Check(text);
    engine::Scene scene;
    scene.MakeActive();
    // The same text as a scene: built while it is checked, so broken text must leave nothing behind.
    if (!engine::LoadSceneText(scene, text, "fuzz.json") && scene.objectCount() != 0) {
        std::abort();
    }
    auto tmpl = engine::Template::Parse(text, "fuzz.json");
    if (!tmpl) {
        return;
    }
    if (engine::SceneObject* made = engine::Instantiate(*tmpl)) {
        // The dump walks every reflected field and reference of what was built.
        (void)engine::DumpObject(*made).dump();
        engine::Instantiate(*made);
    }
}

}  // namespace fuzz
