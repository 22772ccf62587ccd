#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

/// The demo's checkerboard: tiles laid out at wake, light and dark in turn, tops on the plane z = 0.
class DemoBoard : public engine::Component {
  public:
    std::shared_ptr<engine::Template> tileTemplate;
    int columns = 10;
    int rows = 18;
    float tileSize = 2;
    engine::Color lightColor{0.86f, 0.88f, 0.92f, 1};
    engine::Color darkColor{0.62f, 0.67f, 0.76f, 1};

    void Reflect(engine::Fields& f) override;
    void Awake() override;
};
