#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zentik {

/// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the same
/// folder, is flushed to the disk and then renamed over the old file, so a reader (or the next run
/// after a crash) finds the old bytes or the new ones, never a mix. File-system faults throw
/// std::filesystem::filesystem_error naming the file.
class AtomicFile {
  public:
    static void Write(const std::filesystem::path& file, std::string_view bytes);
    static std::string Read(const std::filesystem::path& file);

  private:
    static std::filesystem::path TemporaryBeside(const std::filesystem::path& file);
    /// Opens file for writing, creating it and, when missing, the folder it goes in.
    static int Create(const std::filesystem::path& file, const std::filesystem::path& folder);
    static void WriteAllAndSync(const std::filesystem::path& file, std::string_view bytes,
                                const std::filesystem::path& folder);
    static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace zentik
