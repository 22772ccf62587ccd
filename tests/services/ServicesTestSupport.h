/*
 * Declares byte-exact file helpers and a test world that pairs the harness's data folder with
 * shipped files of the test's own.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "support/Harness.h"

namespace services_test {

inline constexpr const char* kBom = "\xEF\xBB\xBF";

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

/// A harness whose shipped-data folder is an empty temporary folder the test fills itself.
class OwnShippedData {
  public:
    OwnShippedData();
    ~OwnShippedData();

    test::Harness& harness() { return harness_; }
    platform::HeadlessPlatform& platform() { return *platform_; }
    const std::filesystem::path& dataDir() const { return harness_.dataDir(); }
    const std::filesystem::path& shippedDir() const { return shipped_.path(); }
    void Ship(const std::string& fileName, const std::string& text) const;

  private:
    // The order matters: platform_ is built from the paths of the two members above it, so they
    // must be constructed first and are destroyed after it.
    test::Harness harness_;
    test::TempDir shipped_;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
};

}  // namespace services_test
