/*
 * Ties together the window, its GL resources, the renderers, pointer input and sound. Open builds
 * them in order of need: the window brings the GL context, the resource cache needs that context,
 * the fonts draw into the cache's atlas, and the renderers use both. Draw and EndFrame rely on a
 * successful Open, while the two counters also answer before it.
 */
#include "platform/desktop/SceneWindow.h"

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/GlStateCache.h"
#include "platform/desktop/GpuResourceCache.h"
#include "platform/desktop/PointerFeeder.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/SdlMixerBackend.h"
#include "platform/desktop/UiRenderer.h"

namespace platform {

namespace {
constexpr int64_t kPruneEveryFrames = 600;
}  // namespace

SceneWindow::SceneWindow() = default;

SceneWindow::~SceneWindow() {
    // Unregistered only if it is still the current backend, so one set by someone else stays. This
    // runs before the mixer is destroyed, so the engine is not left pointing at it.
    if (mixer_ && &engine::AudioBackend::Current() == mixer_.get()) {
        engine::AudioBackend::SetCurrent(nullptr);
    }
}

bool SceneWindow::Open(int width, int height, bool vsync, const std::filesystem::path& fontFile) {
    if (!window_.Open("grideater", width, height, vsync)) {
        return false;
    }
    // A new context starts from GL's defaults, not from what the last one was left with.
    GlStateCache::Current().Reset();
    resources_ = std::make_unique<GpuResourceCache>();
    fonts_ = std::make_unique<FontLibrary>(fontFile, resources_->atlas());
    // Missing fonts cost only the texts, so opening goes on; a renderer that fails to build ends
    // it.
    if (!fonts_->Open()) {
        engine::Log::Warning("texts will not be drawn");
    }
    sceneRenderer_ = std::make_unique<SceneRenderer>(*resources_);
    uiRenderer_ = std::make_unique<UiRenderer>(*resources_, *fonts_);
    if (!sceneRenderer_->Build() || !uiRenderer_->Build()) {
        return false;
    }
    ResetPointer();
    OpenSound();
    return true;
}

void SceneWindow::OpenSound() {
    mixer_ = std::make_unique<SdlMixerBackend>();
    std::string reason;
    if (mixer_->Open(reason)) {
        engine::AudioBackend::SetCurrent(mixer_.get());
        return;
    }
    // Clips still end after their length: the headless backend keeps the engine's timing.
    engine::Log::Warning("no sound device (" + reason + "): running silent");
    // With no mixer, SetSilent does nothing and the destructor leaves the audio backend alone.
    mixer_.reset();
}

void SceneWindow::ResetPointer() {
    pointer_ = std::make_unique<PointerFeeder>(window_);
}

FrameCost SceneWindow::Draw(engine::Scene& scene) {
    int width = window_.drawableWidth();
    int height = window_.drawableHeight();
    // The scene pass clears the target, so it has to come before the interface.
    ScenePassStats scenePass = sceneRenderer_->Draw(scene, width, height);
    int uiCalls = uiRenderer_->Draw(scene, width, height);
    return {scenePass.drawCalls, uiCalls, scenePass.instances, scenePass.particles, 0};
}

void SceneWindow::EndFrame() {
    fonts_->EndFrame();
    // Counting up first puts the first prune at the end of frame 600, not at the start.
    if (++framesEnded_ % kPruneEveryFrames == 0) {
        resources_->Prune();
    }
}

void SceneWindow::SetSilent(bool silent) {
    // Repeating the same value does not reach the mixer again.
    if (mixer_ && silent != silent_) {
        silent_ = silent;
        mixer_->SetPaused(silent);
    }
}

int64_t SceneWindow::textRenderCount() const {
    return fonts_ ? fonts_->renderCount() : 0;
}

int64_t SceneWindow::pictureUploadCount() const {
    return resources_ ? resources_->textureUploads() : 0;
}

}  // namespace platform
