#pragma once

#include "framework/SceneBase.h"

/// The scene data places this on an object to bind the app lifecycle to the framework.
class Client : public zentik::framework::SceneBase {
  public:
    void Update() override;
};
