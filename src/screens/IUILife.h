#pragma once

/// The four lifecycle hooks the screen manager drives.
class IUILife {
  public:
    virtual ~IUILife() = default;
    virtual void OnEnter() = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void OnExit() = 0;
};
