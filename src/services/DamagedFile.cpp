/*
 * Renames a damaged storage file to an unused name in the same folder and logs the outcome.
 */
#include "services/DamagedFile.h"

#include "engine/core/Log.h"

namespace zentik {

std::filesystem::path DamagedFile::SetAside(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path kept = FreeNameBeside(file);
    std::error_code error;
    std::filesystem::rename(file, kept, error);
    // A failed rename is logged instead of thrown; getting the original path back tells the caller
    // the file has not moved.
    if (error) {
        engine::Log::Error("damaged storage file " + file.string() + " (" + why +
                           "); it could not be moved aside: " + error.message());
        return file;
    }
    engine::Log::Error("damaged storage file " + file.string() + " (" + why + "); kept as " + kept.string() +
                       ", the default value is used");
    return kept;
}

std::filesystem::path DamagedFile::FreeNameBeside(const std::filesystem::path& file) {
    std::filesystem::path candidate = file;
    candidate += ".damaged";
    // Each try restarts from the plain name so suffixes do not pile up: with ".damaged" and
    // ".damaged-1" taken, the result ends in ".damaged-2".
    for (int n = 1; std::filesystem::exists(candidate); ++n) {
        candidate = file;
        candidate += ".damaged-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace zentik
