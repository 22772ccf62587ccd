#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The names in a folder, read straight from the folder without a stream object or a path per
/// entry: a start lists a few small folders, and that bookkeeping cost more than the listing.
class FolderListing {
  public:
    struct Entry {
        std::string name;
        bool regularFile = false;  // a symbolic link counts as what it leads to
    };

    /// Every entry but "." and "..", in the folder's own order; nothing when the folder cannot be
    /// opened or read. `folder` is taken beside `base`, an open folder (or AT_FDCWD).
    static std::optional<std::vector<Entry>> Read(int base, const char* folder);
};

}  // namespace engine
