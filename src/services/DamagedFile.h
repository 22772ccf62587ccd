#pragma once

#include <filesystem>
#include <string>

namespace zentik {

/// A stored file that cannot be read back is moved aside, never deleted, so that nothing the player
/// had is lost and the file can still be examined; the caller then goes on as if it were missing.
class DamagedFile {
  public:
    /// Logs an error naming the file and why, renames it to "<name>.damaged" (or "<name>.damaged-N"
    /// when that exists already) and returns the new path.
    static std::filesystem::path SetAside(const std::filesystem::path& file, const std::string& why);

  private:
    static std::filesystem::path FreeNameBeside(const std::filesystem::path& file);
};

}  // namespace zentik
