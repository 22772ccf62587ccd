#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SettingsStore.h"
#include "platform/headless/HeadlessPlatform.h"

namespace test {

/// A headless world for one test: its own scene, in-memory settings store, temporary data folder,
/// recording platform and captured log. Steps the scene with a fixed frame time.
class Harness {
  public:
    explicit Harness(float frameTime = 1.0f / 60.0f);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Scene& scene() { return *scene_; }
    engine::SettingsStore& settings() { return *settings_; }
    platform::HeadlessPlatform& platform() { return *platform_; }
    engine::LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    float frameTime() const { return frameTime_; }

    void Step(int frames = 1);
    /// Steps whole frames until at least this much game time has passed.
    void StepSeconds(float seconds);

  private:
    float frameTime_;
    engine::LogCapture log_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    std::unique_ptr<engine::Scene> scene_;
};

/// A fresh, empty temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// A copy of the shipped data folder whose configuration names this store page ("AppUrl"), made the
/// harness's shipped folder while it lives. Make it before anything reads the configuration.
class ShippedStorePage {
  public:
    ShippedStorePage(Harness& harness, const std::string& url);

  private:
    TempDir shipped_;
};

/// Registers the template types of the layers this test program tests and those below them; each
/// test program defines it (SuiteTypes.cpp in its folder), so a suite never loads a layer above its own.
void RegisterSuiteTypes();
/// Ends what those layers keep between worlds (their singletons); defined beside RegisterSuiteTypes.
void ResetSuiteState();

std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

}  // namespace test
