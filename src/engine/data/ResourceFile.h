#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A resource file found and held open, so that finding it, sizing it and reading it take one
/// open per candidate name and nothing more. Closed when dropped.
class ResourceFile {
  public:
    /// The first regular file among the path itself and the path with each extension, opened
    /// beside the kept resource folder; nothing when none is, or the path leaves the folder. A
    /// file found that may not be opened is given all the same, and every read of it fails.
    static std::optional<ResourceFile> Open(std::string_view path,
                                            std::initializer_list<std::string_view> extensions);

    struct Head {
        std::string file;     // the file's full name
        size_t size = 0;      // bytes read, fewer than asked only for a shorter file
        bool failed = false;  // the file is there but could not be read
    };
    /// The first n bytes of the file Open would find, for a caller that needs a header alone:
    /// no size is asked for, since the read itself passes over a folder or pipe of a candidate's
    /// name. Nothing when no candidate is a file or the read fails.
    static std::optional<Head> ReadHead(std::string_view path,
                                        std::initializer_list<std::string_view> extensions, char* into,
                                        size_t n);

    /// A file named in full, opened the same way; nothing when it is no regular file.
    static std::optional<ResourceFile> OpenFile(std::string file);

    ResourceFile(ResourceFile&& other) noexcept;
    ResourceFile& operator=(ResourceFile&& other) noexcept;
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;
    ~ResourceFile();

    /// The file's full name, root included ("<root>/Audios/eat.wav").
    const std::string& file() const { return file_; }
    /// False for a file found that could not be opened.
    bool readable() const { return fd_ >= 0; }
    /// The size found when it was opened.
    uintmax_t size() const { return size_; }
    /// Up to n bytes from `at`: fewer only at the end of the file; nothing on a read error.
    std::optional<size_t> ReadAt(char* into, size_t n, uintmax_t at) const;
    /// The whole file; a file cut short since it was opened is read as far as it goes.
    std::optional<std::string> ReadAll() const;

  private:
    ResourceFile(int fd, std::string file, uintmax_t size) : fd_(fd), file_(std::move(file)), size_(size) {}

    int fd_ = -1;
    std::string file_;
    uintmax_t size_ = 0;
};

}  // namespace engine
