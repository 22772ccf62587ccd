#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace skinpreviews {

/// What the eater looks like in each skin, as the game builds it: the skin catalogue gives the
/// ids, the game scene gives the eater (its material and its core) and, through the board's
/// arrays, the mesh and texture of each id.
class EaterSkins {
  public:
    struct Skin {
        int skinId = 0;
        std::string mesh;
        std::string texture;
    };

    std::string material;
    std::string coreMesh;
    std::string coreMaterial;
    engine::Vec3 coreScale{1, 1, 1};
    std::vector<Skin> skins;

    /// From the texts of the game scene and of the skin catalogue (their names go into the
    /// errors); empty with the reason in error when a part is missing or an id has no mesh or
    /// texture.
    static std::optional<EaterSkins> Read(const std::string& sceneText, const std::string& sceneName,
                                          const std::string& catalogueText, const std::string& catalogueName,
                                          std::string& error);
};

}  // namespace skinpreviews
