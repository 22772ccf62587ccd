#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "screens/UIBase.h"

/// A loading screen whose label cycles through "Loading" and up to six dots.
class UILoading : public UIBase {
  public:
    engine::Ref<engine::Text> txtLoading;

    void Reflect(engine::Fields& f) override;
    void OnEnter() override;

  private:
    engine::Routine Loading();

    std::string str = "Loading......";
};
