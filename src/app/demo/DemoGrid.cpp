/*
 * Fills a grid centred on its object with tagged, coloured cubes and turns the parent, so the
 * cubes are carried round by one tween. Start builds once and begins the turn; Rebuild clears the
 * children and runs the same Build again while the turn goes on.
 */
#include "app/demo/DemoGrid.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

void DemoGrid::Reflect(engine::Fields& f) {
    f("cubeTemplate", cubeTemplate)("columns", columns)("rows", rows)("spacing", spacing)(
        "cubeSize", cubeSize)("redEvery", redEvery)("goodColor", goodColor)("badColor", badColor)(
        "turnSeconds", turnSeconds);
}

void DemoGrid::Start() {
    Build();
    if (turnSeconds > 0) {
        turn_ = engine::Tween::RotateBy(transform(), {0, 0, 360}, turnSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void DemoGrid::Build() {
    if (!cubeTemplate) {
        return;
    }
    // Centres the cells on the pivot: 16 columns at 1.05 run from x = -7.875 to 7.875.
    engine::Vec3 origin{-(columns - 1) * spacing * 0.5f, -(rows - 1) * spacing * 0.5f, 0};
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            engine::SceneObject* cube = engine::Instantiate(*cubeTemplate, &sceneObject());
            if (cube == nullptr) {
                return;
            }
            // With redEvery = 6, row 0 is red at x = 0, 6, 12 and row 1 at x = 4, 10: the pattern
            // shifts two columns left per row. Testing redEvery first avoids a modulo by zero.
            bool red = redEvery > 0 && (x + 2 * y) % redEvery == 0;
            cube->SetTag(red ? "Cube_Bad" : "Cube_Good");
            cube->transform().SetLocalPosition(origin + engine::Vec3{x * spacing, y * spacing, 0});
            cube->transform().SetLocalScale({cubeSize, cubeSize, cubeSize});
            if (auto* renderer = cube->GetComponent<engine::MeshRenderer>()) {
                renderer->material()->color = red ? badColor : goodColor;
            }
        }
    }
}

void DemoGrid::Rebuild() {
    // Works on a copy, because destroying the old cubes and building new ones changes the child
    // list.
    std::vector<engine::SceneObject*> old(sceneObject().children().begin(), sceneObject().children().end());
    for (engine::SceneObject* cube : old) {
        // Stops a knocked cube's flight and shrink tweens before the cube goes.
        engine::Tween::Kill(cube->transform());
        // Out of the physics at once: destruction waits for the end of the frame's updates.
        cube->SetActive(false);
        engine::Destroy(cube);
    }
    Build();
}
