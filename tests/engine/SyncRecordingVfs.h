#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace test {

/// While alive, the default SQLite file system, recording each sync by file name ("settings.db",
/// "settings.db-wal") in the order they happen; everything else goes to the real one.
class SyncRecordingVfs {
  public:
    SyncRecordingVfs();
    ~SyncRecordingVfs();
    SyncRecordingVfs(const SyncRecordingVfs&) = delete;
    SyncRecordingVfs& operator=(const SyncRecordingVfs&) = delete;

    /// The syncs since the last call, and forgets them.
    std::vector<std::string> TakeSyncs();

    /// An open file: the real one follows it in the same allocation.
    struct File;

  private:
    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
    static const sqlite3_io_methods& Methods(int version);

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    std::vector<std::string> syncs_;
};

}  // namespace test
