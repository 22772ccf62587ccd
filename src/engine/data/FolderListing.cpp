/*
 * Lists the names in one folder, found relative to an open folder descriptor, and tells which are
 * regular files. Read opens the folder, lets ReadEntries collect the names and closes it on
 * success and failure alike. A failure gives nullopt, never a partial list, while an empty folder
 * gives an empty list. Names come in the system's order, unsorted.
 */
#include "engine/data/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace engine {

namespace {
// The type in the record usually spares a system call. Links and unknown types are looked up with
// flags 0, which follows links: a link to a file counts, a dangling one does not.
bool IsRegularFile(int folder, const char* name, unsigned char type) {
    if (type == DT_REG) {
        return true;
    }
    if (type != DT_LNK && type != DT_UNKNOWN) {
        return false;
    }
    struct stat st {};
    return ::fstatat(folder, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

#if defined(__GLIBC__)
// The kernel's records read into a small buffer: the library's directory stream would allocate,
// fill and give back a 32 KiB buffer for a folder of a few dozen names.
bool ReadEntries(int fd, std::vector<FolderListing::Entry>& out) {
    alignas(8) char buffer[2048];
    for (;;) {
        ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        // Records vary in length, so each one's d_reclen leads to the next.
        for (ssize_t at = 0; at < got;) {
            dirent64 record;
            std::memcpy(&record, buffer + at, offsetof(dirent64, d_name));
            const char* name = buffer + at + offsetof(dirent64, d_name);
            if (!IsDotOrDotDot(name)) {
                out.push_back({name, IsRegularFile(fd, name, record.d_type)});
            }
            at += record.d_reclen;
        }
    }
}
#else
bool ReadEntries(int fd, std::vector<FolderListing::Entry>& out) {
    // closedir also closes the descriptor its stream was given, so the stream gets a duplicate and
    // the caller can still close fd.
    int own = ::dup(fd);
    DIR* dir = own < 0 ? nullptr : ::fdopendir(own);
    if (dir == nullptr) {
        if (own >= 0) {
            ::close(own);
        }
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsDotOrDotDot(entry->d_name)) {
            out.push_back({entry->d_name, IsRegularFile(fd, entry->d_name, entry->d_type)});
        }
    }
    ::closedir(dir);
    return true;
}
#endif
}  // namespace

std::optional<std::vector<FolderListing::Entry>> FolderListing::Read(int base, const char* folder) {
    int fd = ::openat(base, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::vector<Entry> entries;
    bool read = ReadEntries(fd, entries);
    ::close(fd);
    if (!read) {
        return std::nullopt;
    }
    return entries;
}

}  // namespace engine
