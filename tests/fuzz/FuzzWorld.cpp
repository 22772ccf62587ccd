/*
 * Sets up the surroundings that fuzz targets share within a process and handles their input files.
 * The first Get creates the folders, registers the types and installs the store and platform as
 * current. Targets then write an input, run a reader and clear the folders. At destruction the
 * current pointers are reset before their objects go.
 */
#include "FuzzWorld.h"

#include <unistd.h>

#include <fstream>

#include "engine/EngineTypes.h"
#include "engine/data/Resources.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "framework/FrameworkTypes.h"
#include "gameplay/GameplayTypes.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/ScreensTypes.h"
#include "services/ServicesTypes.h"

namespace fuzz {

namespace {

std::filesystem::path FreshFolder() {
    // Memory-backed where there is one: the store syncs every write.
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's files.
    std::filesystem::path folder = base / ("grideater-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() : root_(FreshFolder()), dataDir_(root_ / "data"), shippedDir_(root_ / "shipped") {
    std::filesystem::create_directories(dataDir_);
    std::filesystem::create_directories(shippedDir_);
    engine::Resources::SetRoot(GRIDEATER_RESOURCES_DIR);
    // The game's own types; the app's demo types stay out, so the fuzzers need not build the app.
    engine::RegisterEngineTypes();
    zentik::framework::RegisterFrameworkTypes();
    zentik::RegisterServicesTypes();
    RegisterGameplayTypes();
    RegisterScreensTypes();
    store_ = engine::SettingsStore::InMemory();
    // The current store is set as a raw pointer, so store_ must keep the object alive until the
    // destructor resets it.
    engine::SettingsStore::SetCurrent(store_.get());
    platform_ = std::make_unique<platform::HeadlessPlatform>(dataDir_, shippedDir_);
    engine::Platform::SetCurrent(platform_.get());
}

FuzzWorld::~FuzzWorld() {
    engine::Platform::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void FuzzWorld::Clear() const {
    for (const auto& folder : {dataDir_, shippedDir_}) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

void FuzzWorld::Write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so a reader can open the complete
    // file right away.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fuzz
