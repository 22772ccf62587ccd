#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

/// Body of "AddCoin": the coin object (or none) and the change of the coin balance.
class CoinData {
  public:
    CoinData() = default;
    CoinData(engine::Ref<engine::SceneObject> objCoin, int32_t score) : objCoin(objCoin), score(score) {}

    engine::Ref<engine::SceneObject> objCoin;
    int32_t score = 1;
};
