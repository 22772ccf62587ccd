#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ResourceFile;

/// The format of a RIFF/WAVE file, from its "fmt " and "data" chunks.
struct WavInfo {
    int format = 0;  // 1 integer PCM, 3 float, 0xFFFE extensible
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    uint32_t dataBytes = 0;

    double lengthSeconds() const;

    /// Parses the bytes of a whole file. False with a reason in `error` when the file is not a
    /// sound this engine can time: not RIFF/WAVE, missing or short "fmt " chunk, no "data"
    /// chunk, a chunk running past the end, or a zero rate, channel count or block size.
    static bool Parse(std::string_view bytes, WavInfo& out, std::string& error);

    enum class FileRead { Read, Unreadable, Broken };
    /// The same checks on a file, reading only its chunk headers and its "fmt " chunk: the sound
    /// itself, most of the file, is never read.
    static FileRead ParseFile(const std::filesystem::path& file, WavInfo& out, std::string& error);
    static FileRead ParseFile(const ResourceFile& file, WavInfo& out, std::string& error);
};

}  // namespace engine
