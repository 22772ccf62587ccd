#include "engine/data/ResourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/data/Resources.h"

namespace engine {

namespace {
// A regular file opened, or -1. O_NONBLOCK keeps a pipe of that name from holding the start up;
// it changes nothing for a regular file.
int OpenRegular(int folder, const char* name, uintmax_t& size) {
    int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<uintmax_t>(st.st_size);
    return fd;
}
}  // namespace

std::optional<ResourceFile> ResourceFile::Open(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
    auto relative = Resources::InsideRoot(path);
    int folder = Resources::RootFolder();
    if (!relative || folder < 0) {
        return std::nullopt;
    }
    std::string candidate(*relative);
    size_t stem = candidate.size();
    uintmax_t size = 0;
    int fd = OpenRegular(folder, candidate.c_str(), size);
    for (auto ext = extensions.begin(); fd < 0 && ext != extensions.end(); ++ext) {
        candidate.resize(stem);
        candidate += *ext;
        fd = OpenRegular(folder, candidate.c_str(), size);
    }
    if (fd < 0) {
        return std::nullopt;
    }
    return ResourceFile(fd, Resources::InRoot(candidate), size);
}

std::optional<ResourceFile> ResourceFile::OpenFile(std::string file) {
    uintmax_t size = 0;
    int fd = OpenRegular(AT_FDCWD, file.c_str(), size);
    if (fd < 0) {
        return std::nullopt;
    }
    return ResourceFile(fd, std::move(file), size);
}

ResourceFile::ResourceFile(ResourceFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), file_(std::move(other.file_)), size_(other.size_) {}

ResourceFile& ResourceFile::operator=(ResourceFile&& other) noexcept {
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

std::optional<size_t> ResourceFile::ReadAt(char* into, size_t n, uintmax_t at) const {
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
    std::string text(static_cast<size_t>(size_), '\0');
    auto got = ReadAt(text.data(), text.size(), 0);
    if (!got) {
        return std::nullopt;
    }
    text.resize(*got);
    return text;
}

}  // namespace engine
