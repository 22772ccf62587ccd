#include "services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zentik {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& file, int error) {
    throw std::filesystem::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    /// Closes now so that a failing close (a late write error) is reported.
    int Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

  private:
    int fd_;
};

}  // namespace

void AtomicFile::Write(const std::string& file, std::string_view bytes) {
    const std::string folder = FolderOf(file);
    const std::string temporary = TemporaryBeside(file);
    try {
        WriteAllAndSync(temporary, bytes, folder);
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            Fail("cannot rename the new bytes into place", file, errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(folder.empty() ? "." : folder);
}

std::string AtomicFile::Read(const std::string& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        Fail("cannot open for reading", file, errno);
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot read", file, errno);
        }
        if (n == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

std::string AtomicFile::TemporaryBeside(const std::string& file) {
    // One writer per process and folder, so the process id keeps a stale temporary of a crashed
    // run from being mistaken for ours; it is simply overwritten.
    return file + ".tmp" + std::to_string(::getpid());
}

std::string AtomicFile::FolderOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    if (slash == std::string::npos) {
        return "";
    }
    return file.substr(0, slash == 0 ? 1 : slash);
}

int AtomicFile::Create(const std::string& file, const std::string& folder) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int fd = ::open(file.c_str(), kFlags, 0600);
    if (fd < 0 && errno == ENOENT && !folder.empty()) {
        // The folder is made by the first write into it rather than looked for at every write.
        std::filesystem::create_directories(folder);
        fd = ::open(file.c_str(), kFlags, 0600);
    }
    return fd;
}

void AtomicFile::WriteAllAndSync(const std::string& file, std::string_view bytes, const std::string& folder) {
    FileDescriptor fd(Create(file, folder));
    if (fd.get() < 0) {
        Fail("cannot create", file, errno);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", file, errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0) {
        Fail("cannot flush to disk", file, errno);
    }
    if (fd.Close() != 0) {
        Fail("cannot close", file, errno);
    }
}

void AtomicFile::SyncFolder(const std::string& folder) {
    // Makes the rename itself durable; a folder that cannot be opened for this is not an error
    // of the write, which has already taken place.
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

}  // namespace zentik
