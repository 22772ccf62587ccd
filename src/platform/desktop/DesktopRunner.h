#pragma once

#include <memory>

#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/FrameStats.h"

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

    /// Frames that the next Run runs before it returns (0 or less: until the window closes).
    void SetFrameLimit(int frames) { options_.frames = frames; }

    /// What the last frame drawn cost.
    const FrameCost& lastFrameCost() const { return lastFrameCost_; }
    /// Strings rendered by the text cache so far.
    int64_t textRenderCount() const;
    /// Pictures read from their files and uploaded so far.
    int64_t pictureUploadCount() const;

  private:
    struct Parts;
    void HandleEvents();
    void HandleWindowEvent(int what);
    void UpdatePause(engine::Scene& scene);
    /// Draws both passes, writes the screenshot if asked, shows the frame; false when the screenshot failed.
    bool DrawFrame(engine::Scene& scene, bool writeScreenshot);

    DesktopOptions options_;
    std::unique_ptr<Parts> parts_;
    FrameCost lastFrameCost_;
};

}  // namespace platform
