/*
 * Finds a WAV file's format and data size by walking its RIFF chunks, and works out the playing
 * time from them. One parser, ParseFrom, serves two byte sources with the same size() and Get():
 * bytes in memory, and a file read piece by piece. The file source cannot report a failed read
 * through Get(), so ParseFile asks it afterwards, which is how an unreadable file is told from a
 * broken one.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>

#include "engine/data/ResourceFile.h"

namespace engine {

namespace {
// Little-endian, so 44 AC 00 00 gives 44100. Each byte passes through unsigned char first, since a
// signed char of 0x80 or more would fill the higher bits with ones. The caller ensures four bytes
// exist from `at`.
uint32_t Le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
uint16_t Le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

/// A whole file's bytes already in memory.
class MemoryBytes {
  public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    size_t size() const { return bytes_.size(); }
    /// The n bytes at `at`; the parser asks only for ranges inside size().
    std::string_view Get(size_t at, size_t n) { return bytes_.substr(at, n); }

  private:
    std::string_view bytes_;
};

/// A file read where the parser looks: the chunk headers of a usual clip all sit in its first
/// bytes, so those come in one read and only a file laid out otherwise costs more. A failed read
/// gives zeros and is remembered.
class FileBytes {
  public:
    explicit FileBytes(const ResourceFile& file) : file_(file) {}
    size_t size() const { return static_cast<size_t>(file_.size()); }
    std::string_view Get(size_t at, size_t n) {
        if (!headRead_) {
            headRead_ = true;
            auto got = file_.ReadAt(head_, std::min(sizeof head_, size()), 0);
            // A failed first read only leaves headSize_ at 0; the range is then read directly
            // below, and that read decides whether the file has failed.
            headSize_ = got.value_or(0);
        }
        if (at + n <= headSize_) {
            return std::string_view(head_ + at, n);
        }
        buffer_.assign(n, '\0');
        auto got = file_.ReadAt(buffer_.data(), n, at);
        if (!got || *got != n) {
            failed_ = true;
        }
        // The view points into buffer_, so the next Get may overwrite it. ParseFrom therefore
        // copies the file and chunk headers into strings and finishes with the format bytes before
        // asking for more.
        return buffer_;
    }
    bool failed() const { return failed_; }

  private:
    const ResourceFile& file_;
    char head_[256];
    size_t headSize_ = 0;
    bool headRead_ = false;
    std::string buffer_;
    bool failed_ = false;
};

template <class Bytes>
bool ParseFrom(Bytes& bytes, WavInfo& out, std::string& error) {
    if (bytes.size() < 12) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    std::string header(bytes.Get(0, 12));
    if (header.substr(0, 4) != "RIFF" || header.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    // The RIFF size leaves out its own first 8 bytes. Adding them in 64 bits keeps a size near the
    // 32-bit limit from wrapping to a small number and passing the check.
    uint64_t declared = static_cast<uint64_t>(Le32(header, 4)) + 8;
    if (declared > bytes.size()) {
        error = "truncated: the RIFF header declares " + std::to_string(declared) + " bytes, the file has " +
                std::to_string(bytes.size());
        return false;
    }
    // Bytes beyond the declared size are ignored.
    size_t end = static_cast<size_t>(declared);
    bool haveFormat = false, haveData = false;
    WavInfo info;
    size_t at = 12;
    while (at + 8 <= end) {
        std::string chunk(bytes.Get(at, 8));
        std::string id = chunk.substr(0, 4);
        uint64_t size = Le32(chunk, 4);
        if (at + 8 + size > end) {
            error = "chunk \"" + id + "\" runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "\"fmt \" chunk too short (" + std::to_string(size) + " bytes)";
                return false;
            }
            std::string_view fmt = bytes.Get(at + 8, 16);
            info.format = Le16(fmt, 0);
            info.channels = Le16(fmt, 2);
            info.sampleRate = static_cast<int>(Le32(fmt, 4));
            info.blockAlign = Le16(fmt, 12);
            info.bitsPerSample = Le16(fmt, 14);
            haveFormat = true;
        } else if (id == "data") {
            // Only the size is kept; if there are several data chunks, the last one counts.
            info.dataBytes = static_cast<uint32_t>(size);
            haveData = true;
        }
        // A chunk of 5 bytes advances 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no \"fmt \" chunk";
        return false;
    }
    if (!haveData) {
        error = "no \"data\" chunk";
        return false;
    }
    if (info.channels == 0 || info.sampleRate <= 0 || info.blockAlign == 0) {
        error = "invalid format: " + std::to_string(info.channels) + " channels, " +
                std::to_string(info.sampleRate) + " Hz, block size " + std::to_string(info.blockAlign);
        return false;
    }
    // `out` is written only on success, so a failed parse leaves the caller's value as it was.
    out = info;
    return true;
}
}  // namespace

double WavInfo::lengthSeconds() const {
    if (blockAlign <= 0 || sampleRate <= 0) {
        return 0;
    }
    // The integer division drops an incomplete last block: 10 bytes in blocks of 4 count as 2
    // frames, 0.00025 s at 8000 Hz.
    return static_cast<double>(dataBytes / static_cast<uint32_t>(blockAlign)) / sampleRate;
}

bool WavInfo::Parse(std::string_view bytes, WavInfo& out, std::string& error) {
    MemoryBytes memory(bytes);
    return ParseFrom(memory, out, error);
}

WavInfo::FileRead WavInfo::ParseFile(const std::filesystem::path& file, WavInfo& out, std::string& error) {
    auto opened = ResourceFile::OpenFile(file.native());
    if (!opened) {
        return FileRead::Unreadable;
    }
    return ParseFile(*opened, out, error);
}

WavInfo::FileRead WavInfo::ParseFile(const ResourceFile& file, WavInfo& out, std::string& error) {
    if (!file.readable()) {
        return FileRead::Unreadable;
    }
    FileBytes bytes(file);
    bool parsed = ParseFrom(bytes, out, error);
    // Checked before the parse result, because the zeros standing in for unread bytes could make
    // the file look broken, or even parse.
    if (bytes.failed()) {
        return FileRead::Unreadable;
    }
    return parsed ? FileRead::Read : FileRead::Broken;
}

}  // namespace engine
