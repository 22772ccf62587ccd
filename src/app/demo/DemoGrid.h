#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Template;
}

/// A turning grid of white and red cubes (tags "Cube_Good" and "Cube_Bad") for the eater to knock off.
class DemoGrid : public engine::Component {
  public:
    std::shared_ptr<engine::Template> cubeTemplate;
    int columns = 16;
    int rows = 16;
    float spacing = 1.05f;
    float cubeSize = 0.85f;
    /// One red cube in this many, spread in diagonal runs.
    int redEvery = 6;
    engine::Color goodColor{0.97f, 0.97f, 0.95f, 1};
    engine::Color badColor{0.93f, 0.25f, 0.27f, 1};
    /// Seconds for a full turn; 0 holds the grid still.
    float turnSeconds = 24;

    void Reflect(engine::Fields& f) override;
    void Start() override;

    /// Puts every cube back in its cell.
    void Rebuild();
    int cubeCount() const { return columns * rows; }

  private:
    void Build();
    engine::TweenHandle turn_;
};
