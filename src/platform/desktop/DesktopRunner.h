#pragma once

#include <memory>

#include "platform/desktop/DesktopOptions.h"

namespace engine {
class Platform;
class Scene;
}  // namespace engine

namespace platform {

/// The desktop main loop: window, renderer, text, sound and pointer around one scene.
/// Open it, make its platform current, load the scene, Run. Keep it alive until the scene is
/// gone: components talk to its sound backend until they are destroyed.
class DesktopRunner {
  public:
    explicit DesktopRunner(DesktopOptions options);
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;
    ~DesktopRunner();

    /// False, with the reason logged, when no window or GL context can be had or a shader fails.
    bool Open();
    engine::Platform& platform();

    /// Runs frames until the window closes, the game quits or the frame count is reached.
    /// Returns the exit status (1 when a requested screenshot could not be written).
    int Run(engine::Scene& scene);

  private:
    struct Parts;
    DesktopOptions options_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace platform
