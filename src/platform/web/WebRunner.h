#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/web/WebOptions.h"

namespace engine {
class Platform;
class Scene;
}  // namespace engine

namespace platform {

/// The browser main loop: the desktop's window, renderer, text and sound on the page's canvas,
/// one frame per animation frame of the page. Start hands the loop to the browser and returns;
/// the runner and the scene must live on after it (the page keeps calling into them).
class WebRunner {
  public:
    explicit WebRunner(WebOptions options);
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;
    ~WebRunner();

    /// False, with the reason logged, when no WebGL 2 context can be had or a shader fails.
    bool Open();
    engine::Platform& platform();

    /// Runs `scene` from the next animation frame on; `stateLine` answers window.grideater.state().
    void Start(engine::Scene& scene, std::function<std::string()> stateLine);

    /// Called by the page: a hidden page pauses the game and its sound and ends every press.
    void SetPageHidden(bool hidden);
    void RunFrame();

  private:
    struct Parts;
    void HandleEvents();
    void FollowViewport();
    void ReleasePointer();
    void UpdateSound();

    WebOptions options_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace platform
