#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Fields.h"

/// The colour the board gave a piece.
class Block : public engine::Component {
  public:
    engine::Color blockColor{1, 1, 1, 1};

    void Reflect(engine::Fields& f) override { f("blockColor", blockColor); }
};
