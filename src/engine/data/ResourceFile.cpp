/*
 * Finds a resource by trying to open each candidate name, and keeps the descriptor that worked for
 * the reads that follow. FirstResourceCandidate supplies the names, and the lambdas given to it
 * capture the descriptor or read result, so that the winning attempt leaves its outcome behind. A
 * ResourceFile is the sole owner of its descriptor: moves hand it over, and a negative one means
 * there is nothing to close and nothing to read.
 */
#include "engine/data/ResourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/data/ResourceCandidates.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {
constexpr int kNoFile = -1;
constexpr int kUnopenable = -2;

// A file that is there but may not be read: found all the same, so that its error names it.
bool IsUnopenableFile(int folder, const char* name) {
    // Reads errno as the failed openat left it, so no other call may come in between; it is tested
    // before fstatat, which can overwrite it.
    struct stat st {};
    return errno == EACCES && ::fstatat(folder, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// A regular file opened, or kNoFile, or kUnopenable. O_NONBLOCK keeps a pipe of that name from
// holding the start up; it changes nothing for a regular file.
int OpenRegular(int folder, const char* name, uintmax_t& size) {
    int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return IsUnopenableFile(folder, name) ? kUnopenable : kNoFile;
    }
    struct stat st {};
    // A folder or pipe counts as missing, so that a folder named Level does not hide Level.json.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kNoFile;
    }
    size = static_cast<uintmax_t>(st.st_size);
    return fd;
}

enum class HeadRead { Read, NotAFile, Failed };

// A whole head read says the file is a regular one without asking: a folder or a pipe cannot give
// one. Only a read that fails or comes back short, as for a file shorter than the head, asks.
HeadRead ReadHeadOf(int folder, const char* name, char* into, size_t n, size_t& got) {
    got = 0;
    int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return IsUnopenableFile(folder, name) ? HeadRead::Failed : HeadRead::NotAFile;
    }
    bool failed = false;
    // One pread may give less than asked: with n 100 and a first part of 60, the next asks for 40
    // at offset 60.
    while (got < n) {
        ssize_t part = ::pread(fd, into + got, n - got, static_cast<off_t>(got));
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part <= 0) {
            failed = part < 0;
            break;
        }
        got += static_cast<size_t>(part);
    }
    HeadRead result = failed ? HeadRead::Failed : HeadRead::Read;
    // A folder opens for reading but fails at pread; this turns that failure into NotAFile, so
    // that the next candidate is still tried.
    if (got < n) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            result = HeadRead::NotAFile;
        }
    }
    ::close(fd);
    return result;
}
}  // namespace

std::optional<ResourceFile::Head> ResourceFile::ReadHead(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions,
                                                         char* into, size_t n) {
    size_t got = 0;
    HeadRead read = HeadRead::NotAFile;
    // Each attempt overwrites read and got, and the walk stops at the first file found, so both
    // describe the file whose name is returned.
    auto file = FirstResourceCandidate(path, extensions, [&](int folder, const std::string& name) {
        read = ReadHeadOf(folder, name.c_str(), into, n, got);
        return read != HeadRead::NotAFile;
    });
    if (!file) {
        return std::nullopt;
    }
    return Head{Resources::InRoot(*file), got, read == HeadRead::Failed};
}

std::optional<ResourceFile> ResourceFile::Open(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
    uintmax_t size = 0;
    int fd = kNoFile;
    auto file = FirstResourceCandidate(path, extensions, [&](int folder, const std::string& name) {
        fd = OpenRegular(folder, name.c_str(), size);
        // kUnopenable ends the search too: an unreadable Level.json is given as found, not passed
        // over for Level.txt.
        return fd != kNoFile;
    });
    if (!file) {
        return std::nullopt;
    }
    return ResourceFile(fd, Resources::InRoot(*file), size);
}

std::optional<ResourceFile> ResourceFile::OpenFile(std::string file) {
    uintmax_t size = 0;
    // With AT_FDCWD a relative name starts at the working directory; the resource folder plays no
    // part.
    int fd = OpenRegular(AT_FDCWD, file.c_str(), size);
    if (fd == kNoFile) {
        return std::nullopt;
    }
    return ResourceFile(fd, std::move(file), size);
}

// The source is left with -1, so that its destructor does not close the descriptor now held here.
ResourceFile::ResourceFile(ResourceFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), file_(std::move(other.file_)), size_(other.size_) {}

ResourceFile& ResourceFile::operator=(ResourceFile&& other) noexcept {
    // Without this check a self-move would close the very descriptor it goes on to keep.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        file_ = std::move(other.file_);
        size_ = other.size_;
    }
    return *this;
}

ResourceFile::~ResourceFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Every pread names its own offset, so no file position is kept and reads may come in any order.
std::optional<size_t> ResourceFile::ReadAt(char* into, size_t n, uintmax_t at) const {
    if (fd_ < 0) {
        return std::nullopt;
    }
    size_t got = 0;
    while (got < n) {
        ssize_t part = ::pread(fd_, into + got, n - got, static_cast<off_t>(at + got));
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part < 0) {
            return std::nullopt;
        }
        if (part == 0) {
            break;
        }
        got += static_cast<size_t>(part);
    }
    return got;
}

std::optional<std::string> ResourceFile::ReadAll() const {
    // The buffer takes the size found at opening, so bytes appended since then are not read.
    std::string text(static_cast<size_t>(size_), '\0');
    auto got = ReadAt(text.data(), text.size(), 0);
    if (!got) {
        return std::nullopt;
    }
    text.resize(*got);
    return text;
}

}  // namespace engine
