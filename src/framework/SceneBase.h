#pragma once

#include "framework/ComponentEx.h"

namespace zentik::framework {

/// The scene's lifecycle component: survives scene loads and forwards the app's pause, resume,
/// quit and per-frame tick to SDKManager.
class SceneBase : public ComponentEx {
  public:
    void Update() override;

  protected:
    void Awake() override;
    void Start() override {}

  private:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace zentik::framework
