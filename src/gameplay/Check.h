#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/ComponentEx.h"
#include "level/GridData.h"

/// Turns a grid and walks it along its path as its record prescribes; the board drives all grids
/// together through "DoAnim", "RestoreAnim" and "StopAnim".
class Check : public zentik::framework::ComponentEx {
  public:
    /// The grid's record; shared with the level catalogue, never changed here.
    std::shared_ptr<const GridData> data;
    engine::Vec3 rotate;
    engine::Vec3 pos;
    int startIndex = 0;
    bool hasAnim = false;
    bool isAlone = false;

    using zentik::framework::ComponentEx::Init;
    void Init(std::shared_ptr<const GridData> gridData) { data = std::move(gridData); }

    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(zentik::framework::INotification& notification) override;

    void DoAnim();
    void StopAnim();
    void RestoreAnim();

  private:
    engine::Routine Move(bool needDelay);
    /// Steps that have a duration; a record with fewer durations than steps walks none.
    size_t StepCount() const;
    void StopEverything();
};
