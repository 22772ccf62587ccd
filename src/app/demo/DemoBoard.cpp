/*
 * At wake, fills a rectangle centred on this object's origin with copies of one template, parented
 * to the object and coloured by cell.
 */
#include "app/demo/DemoBoard.h"

#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void DemoBoard::Reflect(engine::Fields& f) {
    f("tileTemplate", tileTemplate)("columns", columns)("rows", rows)("tileSize", tileSize)(
        "lightColor", lightColor)("darkColor", darkColor);
}

void DemoBoard::Awake() {
    if (!tileTemplate) {
        return;
    }
    // Half the span between the outer tile centres: 10 columns of size 2 run from x = -9 to 9.
    engine::Vec3 origin{-(columns - 1) * tileSize * 0.5f, -(rows - 1) * tileSize * 0.5f, 0};
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            engine::SceneObject* tile = engine::Instantiate(*tileTemplate, &sceneObject());
            if (tile == nullptr) {
                return;
            }
            tile->transform().SetLocalPosition(origin + engine::Vec3{x * tileSize, y * tileSize, 0});
            if (auto* renderer = tile->GetComponent<engine::MeshRenderer>()) {
                // The parity of x + y flips with a step along either axis, so side neighbours
                // differ.
                renderer->material()->color = (x + y) % 2 == 0 ? lightColor : darkColor;
            }
        }
    }
}
