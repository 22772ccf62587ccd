#pragma once

namespace zentik::sdk {

/// The app lifecycle as the service adapters see it.
class ILifeCycle {
  public:
    virtual ~ILifeCycle() = default;
    virtual void OnInit() = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnUpdate() = 0;
};

}  // namespace zentik::sdk
