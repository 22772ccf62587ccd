#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"

namespace fuzz {

void TemplateReader(const uint8_t* data, size_t size) {
    FuzzWorld::Get();
    engine::LogCapture log;
    auto tmpl = engine::Template::Parse(FuzzWorld::Text(data, size), "fuzz.json");
    if (!tmpl) {
        return;
    }
    engine::Scene scene;
    scene.MakeActive();
    if (engine::SceneObject* made = engine::Instantiate(*tmpl)) {
        // The dump walks every reflected field and reference of what was built.
        (void)engine::DumpObject(*made).dump();
        engine::Instantiate(*made);
    }
}

}  // namespace fuzz
