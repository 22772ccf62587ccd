#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/Sprite.h"
#include "services/SkinData.h"

/// A skin offer handed by a shop row to the buy panel; the callback takes the price still owed.
class BuyData {
  public:
    BuyData(std::shared_ptr<SkinData> skinData, std::shared_ptr<engine::Sprite> preview,
            std::function<void(int32_t)> callback)
        : skinData(std::move(skinData)), preview(std::move(preview)), callback(std::move(callback)) {}

    std::shared_ptr<SkinData> skinData;
    std::shared_ptr<engine::Sprite> preview;
    std::function<void(int32_t)> callback;
};
