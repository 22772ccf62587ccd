/*
 * Reads and writes whole files in binary mode, so bytes compare exactly, and swaps the current
 * platform for one that takes its shipped data from a folder the test fills.
 */
#include "ServicesTestSupport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace services_test {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("test cannot open " + file.string());
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

OwnShippedData::OwnShippedData()
    : platform_(std::make_unique<platform::HeadlessPlatform>(harness_.dataDir(), shipped_.path())) {
    engine::Platform::SetCurrent(platform_.get());
}

// Runs before the members are destroyed, so the current platform never points at a freed
// platform_.
OwnShippedData::~OwnShippedData() {
    engine::Platform::SetCurrent(&harness_.platform());
}

void OwnShippedData::Ship(const std::string& fileName, const std::string& text) const {
    WriteBytes(shipped_.path() / fileName, text);
}

}  // namespace services_test
