#pragma once

#include <string>
#include <string_view>

namespace zentik {

/// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the same
/// folder, is flushed to the disk and then renamed over the old file, so a reader (or the next run
/// after a crash) finds the old bytes or the new ones, never a mix. File-system faults throw
/// std::filesystem::filesystem_error naming the file. Paths are plain text ('/' between folders): a
/// path object parsed and copied at each step cost more than a small record's own work.
class AtomicFile {
  public:
    static void Write(const std::string& file, std::string_view bytes);
    static std::string Read(const std::string& file);

  private:
    static std::string TemporaryBeside(const std::string& file);
    /// The folder a file goes in; empty for a bare name.
    static std::string FolderOf(const std::string& file);
    /// Opens file for writing, creating it and, when missing, the folder it goes in.
    static int Create(const std::string& file, const std::string& folder);
    static void WriteAllAndSync(const std::string& file, std::string_view bytes, const std::string& folder);
    static void SyncFolder(const std::string& folder);
};

}  // namespace zentik
