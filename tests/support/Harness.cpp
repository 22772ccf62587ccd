/*
 * Gives each test its own world: a temporary folder, settings held in memory, a headless platform
 * and an active scene. The constructor makes these the process-wide current ones and the
 * destructor withdraws them, so two harnesses must not overlap in time. Frames advance by a fixed
 * time through Step, independent of the clock.
 */
#include "support/Harness.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/Resources.h"

namespace test {

namespace {
// A fresh folder of its own (mkdtemp): process ids do not tell test processes apart everywhere (a wasm
// build under node has the same one in each).
std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grideater-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards pattern holds the name of the real folder.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    return pattern;
}
}  // namespace

TempDir::TempDir() : path_(MakeTempDir()) {}
TempDir::~TempDir() {
    // Passing an error code keeps remove_all from throwing out of the destructor when a file
    // cannot be removed.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SourceDir() {
    return GRIDEATER_SOURCE_DIR;
}
std::filesystem::path BinaryDir() {
    return GRIDEATER_BINARY_DIR;
}

Harness::Harness(float frameTime) : frameTime_(frameTime), dataDir_(MakeTempDir()) {
    RegisterSuiteTypes();
    engine::Resources::SetRoot(SourceDir() / "resources");
    engine::Time::Reset();
    settings_ = engine::SettingsStore::InMemory();
    engine::SettingsStore::SetCurrent(settings_.get());
    platform_ =
        std::make_unique<platform::HeadlessPlatform>(dataDir_, SourceDir() / "resources" / "StreamingAssets");
    engine::Platform::SetCurrent(platform_.get());
    scene_ = std::make_unique<engine::Scene>();
    scene_->MakeActive();
}

Harness::~Harness() {
    // The scene goes first, while its settings and platform are still current. The global pointers
    // are then cleared before the members they point to are destroyed.
    scene_.reset();
    ResetSuiteState();
    engine::Platform::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        scene_->Step(frameTime_);
    }
}

void Harness::StepSeconds(float seconds) {
    // Rounds up to whole frames. The small subtraction absorbs float error: a quotient of 60.00001
    // gives 60 frames, not 61.
    int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4));
    Step(frames);
}

}  // namespace test

namespace test {

ShippedStorePage::ShippedStorePage(Harness& harness, const std::string& url) {
    auto shipped = SourceDir() / "resources" / "StreamingAssets";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        // Not linked like the rest, because the write below would go through the link into the
        // shipped file.
        if (entry.path().filename() != "IDConfig.json") {
            std::filesystem::create_symlink(entry.path(), shipped_.path() / entry.path().filename());
        }
    }
    std::ofstream(shipped_.path() / "IDConfig.json")
        << R"({"kv": [{"key": "AppUrl", "value": ")" << url << R"("}]})";
    harness.platform().SetStreamingAssetsPath(shipped_.path());
}

}  // namespace test
