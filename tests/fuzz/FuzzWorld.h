#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class SettingsStore;
}
namespace platform {
class HeadlessPlatform;
}

namespace fuzz {

/// What the readers need around them, made once per process: the shipped resources, every type
/// registered, a headless platform over its own data and shipped-data folders, and a store in memory.
class FuzzWorld {
  public:
    static FuzzWorld& Get();
    ~FuzzWorld();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& shippedDir() const { return shippedDir_; }
    /// Empties both folders, so that what one input left behind cannot grow without end.
    void Clear() const;

    static std::string Text(const uint8_t* data, size_t size) {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes);

  private:
    FuzzWorld();

    std::filesystem::path root_;
    std::filesystem::path dataDir_;
    std::filesystem::path shippedDir_;
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
};

}  // namespace fuzz
