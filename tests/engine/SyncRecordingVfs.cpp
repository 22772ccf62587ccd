/*
 * Puts a layer over SQLite's default VFS that notes the base name of each file SQLite syncs and
 * passes the file work on to the real one. The constructor copies the real VFS, swaps in its own
 * open and registers the copy as default. Open places a File in front of the real file and gives
 * SQLite the table built by Methods, whose functions reach the real file through that header. The
 * xSync entry adds to the owner's list, which TakeSyncs empties.
 */
#include "SyncRecordingVfs.h"

#include <filesystem>
#include <utility>

namespace test {

// SQLite passes this around as a plain sqlite3_file*, so base must stay the first member for the
// casts to hold. The name is a pointer because SQLite supplies raw memory and runs no constructor.
struct SyncRecordingVfs::File {
    sqlite3_file base;
    sqlite3_file* real;
    SyncRecordingVfs* owner;
    std::string* name;
};

namespace {

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<SyncRecordingVfs::File*>(file)->real;
}

}  // namespace

SyncRecordingVfs::SyncRecordingVfs() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
    vfs_.zName = "sync-recording";
    // SQLite allocates szOsFile bytes for each open file, so the size must cover this header plus
    // what the real VFS needs behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &SyncRecordingVfs::Open;
    sqlite3_vfs_register(&vfs_, 1);
}

SyncRecordingVfs::~SyncRecordingVfs() {
    sqlite3_vfs_unregister(&vfs_);
}

std::vector<std::string> SyncRecordingVfs::TakeSyncs() {
    return std::exchange(syncs_, {});
}

int SyncRecordingVfs::Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                           int* outFlags) {
    auto* self = static_cast<SyncRecordingVfs*>(vfs->pAppData);
    auto* wrapper = reinterpret_cast<File*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->owner = self;
    wrapper->name = new std::string(name != nullptr ? std::filesystem::path(name).filename().string() : "");
    int rc = self->real_->xOpen(self->real_, name, wrapper->real, flags, outFlags);
    // A null pMethods tells SQLite not to call xClose, so the name has to be freed here. With a
    // table set, even a failed open is followed by xClose, which frees it.
    if (wrapper->real->pMethods == nullptr) {
        delete wrapper->name;
        file->pMethods = nullptr;
        return rc;
    }
    file->pMethods = &Methods(wrapper->real->pMethods->iVersion);
    return rc;
}

const sqlite3_io_methods& SyncRecordingVfs::Methods(int version) {
    // The version is the index, so it must be from 0 to 3. Each open rewrites the same values, and
    // methods a version does not reach stay null because static storage starts zeroed.
    static sqlite3_io_methods methods[4];
    sqlite3_io_methods& m = methods[version];
    m.iVersion = version;
    m.xClose = [](sqlite3_file* f) {
        auto* wrapper = reinterpret_cast<File*>(f);
        int rc = wrapper->real->pMethods->xClose(wrapper->real);
        delete wrapper->name;
        return rc;
    };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
    };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); };
    m.xSync = [](sqlite3_file* f, int flags) {
        auto* wrapper = reinterpret_cast<File*>(f);
        // Noted before the real sync runs, so a sync that fails is in the list as well.
        wrapper->owner->syncs_.push_back(*wrapper->name);
        return wrapper->real->pMethods->xSync(wrapper->real, flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
    m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        // The file pointer asked for is this wrapper, so that a sync through it is recorded too.
        if (op == SQLITE_FCNTL_FILE_POINTER) {
            *static_cast<sqlite3_file**>(arg) = f;
            return SQLITE_OK;
        }
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    if (version >= 2) {
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); };
    }
    if (version >= 3) {
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
    }
    return m;
}

}  // namespace test
