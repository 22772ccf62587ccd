#pragma once

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/ScreenshotWriter.h"
#include "support/Harness.h"

namespace desktoptest {

/// The GL driver and the X/D-Bus client libraries keep allocations that they never free, from
/// code they unload again, so the runner's opening, frames and closing are left out of the leak
/// check; the objects the tests build are still checked.
struct LeakCheckPause {
    LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~LeakCheckPause() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
};

struct Pixel {
    int r, g, b;
};

/// A real desktop runner on SDL's offscreen video driver and Mesa's software GL: no display
/// needed. Runs the harness's scene for a few frames and keeps the last frame's pixels.
class DesktopFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    /// Opens the runner; call after setting the environment a test needs.
    void Open() {
        platform::DesktopOptions options;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        options.dataDir = world.dataDir();
        options.onFrameDrawn = [this](int w, int h) {
            width = w;
            height = h;
            pixels = platform::ReadFramebuffer(w, h);
        };
        runner = std::make_unique<platform::DesktopRunner>(options);
        LeakCheckPause pause;
        ASSERT_TRUE(runner->Open()) << "no window or GL context on the offscreen driver";
        engine::Platform::SetCurrent(&runner->platform());
    }

    void TearDown() override {
        // The scene outlives the runner here: hand it back the harness's platform first.
        engine::Platform::SetCurrent(&world.platform());
        LeakCheckPause pause;
        runner.reset();
    }

    void RunFrames(int frames) {
        runner->SetFrameLimit(frames);
        LeakCheckPause pause;  // the driver's first draw allocates for good, too
        runner->Run(world.scene());
    }

    /// Pixel at (x, y) from the top left of the last frame.
    Pixel At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    engine::Camera* AddCamera(engine::Vec3 position, engine::Vec3 euler, engine::Color background) {
        auto* obj = world.scene().CreateObject("Main Camera");
        obj->SetTag("MainCamera");
        obj->transform().SetPosition(position);
        obj->transform().SetEulerAngles(euler);
        auto* camera = obj->AddComponent<engine::Camera>();
        camera->backgroundColor = background;
        return camera;
    }

    engine::MeshRenderer* AddMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                  engine::Vec3 position, engine::Color color, float scale = 1) {
        auto* obj = world.scene().CreateObject(name);
        obj->transform().SetPosition(position);
        obj->transform().SetLocalScale({scale, scale, scale});
        auto* renderer = obj->AddComponent<engine::MeshRenderer>();
        renderer->mesh = std::move(mesh);
        renderer->sharedMaterial = std::make_shared<engine::Material>();
        renderer->material()->color = color;
        return renderer;
    }

    test::Harness world;
    std::unique_ptr<platform::DesktopRunner> runner;
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

}  // namespace desktoptest
