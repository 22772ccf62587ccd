#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/desktop/FrameStats.h"
#include "platform/desktop/SdlWindow.h"

namespace engine {
class Scene;
}  // namespace engine

namespace platform {

class FontLibrary;
class GpuResourceCache;
class PointerFeeder;
class SceneRenderer;
class SdlMixerBackend;
class UiRenderer;

/// What the desktop and browser loops draw a scene with and play its sound through: the window and
/// its GL context, the GPU caches, text, both render passes, the mixer and the pointer. Whatever
/// wraps the window (a platform) must be made after it and go before it.
class SceneWindow {
  public:
    SceneWindow();
    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;
    ~SceneWindow();

    /// False, with the reason logged, when no window or GL context can be had or a shader fails.
    /// Without a sound device or a font it still opens, silent or without texts.
    bool Open(int width, int height, bool vsync, const std::filesystem::path& fontFile);

    SdlWindow& window() { return window_; }
    PointerFeeder& pointer() { return *pointer_; }
    /// Forgets every press the pointer knows of.
    void ResetPointer();

    /// Both passes at the drawable size; the frame time is left to the caller.
    FrameCost Draw(engine::Scene& scene);
    /// After the frame is shown: ends the text cache's frame and now and then prunes the GPU caches.
    void EndFrame();
    /// Pauses or resumes the sound when that changes.
    void SetSilent(bool silent);

    /// Strings rendered by the text cache so far.
    int64_t textRenderCount() const;
    /// Pictures read from their files and uploaded so far.
    int64_t pictureUploadCount() const;

  private:
    void OpenSound();

    // In order of construction: the window (and its GL context) goes last.
    SdlWindow window_;
    std::unique_ptr<GpuResourceCache> resources_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    std::unique_ptr<SdlMixerBackend> mixer_;
    std::unique_ptr<PointerFeeder> pointer_;
    int64_t framesEnded_ = 0;
    bool silent_ = false;
};

}  // namespace platform
