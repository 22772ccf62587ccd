/*
 * Reads the format and audio byte count of a WAVE file held in memory, without decoding samples.
 * Parse checks the 12-byte header, walks the chunks in file order, gathers values in a local
 * record and copies it out once the required parts are present. lengthSeconds then derives the
 * duration from that record.
 */
#include "engine/audio/WavInfo.h"

namespace engine {

namespace {
// The caller must make sure that at + 3 is in range. The unsigned char casts stop bytes from 0x80
// up from sign-extending over the higher ones: 44 AC 00 00 gives 44100.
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
}  // namespace

double WavInfo::lengthSeconds() const {
    if (blockAlign <= 0 || sampleRate <= 0) {
        return 0;
    }
    // Whole-number division drops a partial last block: 10 bytes with blockAlign 4 count as 2
    // blocks.
    return static_cast<double>(dataBytes / static_cast<uint32_t>(blockAlign)) / sampleRate;
}

bool WavInfo::Parse(std::string_view bytes, WavInfo& out, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    // The stored size leaves out the first 8 bytes; 64-bit arithmetic keeps the sum from wrapping.
    // Bytes after the declared end are ignored.
    uint64_t declared = static_cast<uint64_t>(Le32(bytes, 4)) + 8;
    if (declared > bytes.size()) {
        error = "truncated: the RIFF header declares " + std::to_string(declared) + " bytes, the file has " +
                std::to_string(bytes.size());
        return false;
    }
    size_t end = static_cast<size_t>(declared);
    bool haveFormat = false, haveData = false;
    WavInfo info;
    size_t at = 12;
    while (at + 8 <= end) {
        std::string id(bytes.substr(at, 4));
        uint64_t size = Le32(bytes, at + 4);
        if (at + 8 + size > end) {
            error = "chunk \"" + id + "\" runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "\"fmt \" chunk too short (" + std::to_string(size) + " bytes)";
                return false;
            }
            info.format = Le16(bytes, at + 8);
            info.channels = Le16(bytes, at + 10);
            // A rate above the int range turns negative here and is refused by the check after the
            // loop.
            info.sampleRate = static_cast<int>(Le32(bytes, at + 12));
            info.blockAlign = Le16(bytes, at + 20);
            info.bitsPerSample = Le16(bytes, at + 22);
            haveFormat = true;
        } else if (id == "data") {
            info.dataBytes = static_cast<uint32_t>(size);
            haveData = true;
        }
        // A 5-byte chunk advances by 8 + 5 + 1 = 14.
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
    out = info;
    return true;
}

}  // namespace engine
