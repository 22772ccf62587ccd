// The committed art and sound are generator output (tools/gen_sounds.py, tools/gen_sprites.py);
// these tests catch a broken or half-written file before the game tries to load it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector, which the size checks in the callers reject.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the value byte by byte, so the host's byte order does not matter: 44 AC 00 00 gives
// 0xAC44, which is 44100. The caller must know that four bytes exist at this offset. Each byte is
// widened before its shift, since a high byte shifted by 24 could overflow an int.
uint32_t LittleU32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t LittleU16(const Bytes& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// PNG stores its numbers high byte first: 00 00 00 0D gives 13.
uint32_t BigU32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// The size test comes first, so a tag past the end of a short file compares as false instead of
// being read. The tag itself must hold at least four characters.
bool HasTag(const Bytes& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Sorted because directory order is unspecified, so failures come in a stable order. A missing
// root gives an empty list, which the sound and sprite tests reject before their loops.
std::vector<fs::path> FilesWithExtension(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> found;
    if (!fs::exists(root)) {
        return found;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

struct WavInfo {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    size_t dataOffset = 0;
    size_t dataSize = 0;
};

/// Walks the RIFF chunks; empty when the file is not a WAVE with both a fmt and a data chunk.
std::optional<WavInfo> ParseWav(const Bytes& b) {
    if (b.size() < 12 || !HasTag(b, 0, "RIFF") || !HasTag(b, 8, "WAVE")) {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    bool haveData = false;
    size_t at = 12;
    // Each turn needs a full 8-byte chunk header, a tag and a size; fewer bytes left over at the
    // end are ignored.
    while (at + 8 <= b.size()) {
        const size_t size = LittleU32(b, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than the file holds means a cut-off file. This test also
        // keeps the field reads below and those of PeakMagnitude inside the buffer.
        if (body + size > b.size()) {
            return std::nullopt;
        }
        // The fields used lie within the first 16 bytes of the body; the byte rate at 8 and the
        // block align at 12 are passed over.
        if (HasTag(b, at, "fmt ") && size >= 16) {
            info.format = LittleU16(b, body);
            info.channels = LittleU16(b, body + 2);
            info.sampleRate = LittleU32(b, body + 4);
            info.bitsPerSample = LittleU16(b, body + 14);
            haveFormat = true;
        } else if (HasTag(b, at, "data")) {
            info.dataOffset = body;
            info.dataSize = size;
            haveData = true;
        }
        // RIFF pads a chunk of odd size with one byte that size does not count: a 5-byte chunk at
        // 12 has its body at 20 and the next chunk at 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return info;
}

int PeakMagnitude(const Bytes& b, const WavInfo& info) {
    int peak = 0;
    // Treats the data as 16-bit samples whatever the format chunk says. Testing at + 1 leaves out
    // an odd last byte.
    for (size_t at = info.dataOffset; at + 1 < info.dataOffset + info.dataSize; at += 2) {
        const auto sample = static_cast<int16_t>(LittleU16(b, at));
        // Widened to int first: the magnitude of -32768 is 32768, which an int16_t cannot hold.
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

fs::path AudioDir() {
    return test::SourceDir() / "resources" / "Audios";
}
fs::path UiDir() {
    return test::SourceDir() / "resources" / "UI";
}

}  // namespace

TEST(AssetsTest, EveryGameSoundIsUnclipped16BitPcm) {
    for (const char* name : {"button", "eat", "coin", "over", "broken", "win", "bonus"}) {
        EXPECT_TRUE(fs::exists(AudioDir() / (std::string(name) + ".wav"))) << "missing sound " << name;
    }
    const auto files = FilesWithExtension(AudioDir(), ".wav");
    ASSERT_FALSE(files.empty()) << "no sounds under " << AudioDir();
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const Bytes bytes = ReadAll(path);
        const auto info = ParseWav(bytes);
        ASSERT_TRUE(info.has_value()) << "not a WAVE file with fmt and data chunks";
        EXPECT_EQ(info->format, 1) << "not PCM";
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->sampleRate, 44100u);
        EXPECT_GT(info->dataSize, 0u);
        EXPECT_EQ(info->dataSize % 2, 0u);
        const int peak = PeakMagnitude(bytes, *info);
        EXPECT_GT(peak, 0) << "silent";
        // Full scale in either direction fails, as -32767 and -32768 have magnitudes of 32767 and
        // 32768.
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

TEST(AssetsTest, EverySpriteIsPngWithNonEmptyHeader) {
    const auto files = FilesWithExtension(UiDir(), ".png");
    ASSERT_FALSE(files.empty()) << "no sprites under " << UiDir();
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const Bytes b = ReadAll(path);
        // 33 is the 8-byte signature plus the first chunk: 4 bytes of length, 4 of tag, 13 of body
        // and 4 of checksum. The fixed offsets read below lie inside it.
        ASSERT_GE(b.size(), 33u) << "too short for a PNG header";
        EXPECT_TRUE(std::equal(kSignature, kSignature + 8, b.begin())) << "no PNG signature";
        EXPECT_EQ(BigU32(b, 8), 13u) << "first chunk is not a 13-byte IHDR";
        EXPECT_TRUE(HasTag(b, 12, "IHDR"));
        EXPECT_GT(BigU32(b, 16), 0u) << "zero width";
        EXPECT_GT(BigU32(b, 20), 0u) << "zero height";
    }
}

// Screens name sprites by the paths listed in the sprite README; a stale list would send them to
// files that do not exist.
TEST(AssetsTest, SpriteListNamesOnlyExistingSprites) {
    std::ifstream in(UiDir() / "README.md");
    ASSERT_TRUE(in) << "missing " << (UiDir() / "README.md");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex row(R"(\| `UI/([^`]+)` \|)");
    int listed = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
        ++listed;
        const fs::path file = UiDir() / ((*it)[1].str() + ".png");
        EXPECT_TRUE(fs::exists(file)) << "listed but missing: " << file;
    }
    // Checks the other direction: a sprite in the folder without a row in the list leaves listed
    // too small.
    EXPECT_EQ(listed, static_cast<int>(FilesWithExtension(UiDir(), ".png").size()))
        << "the list and the folder disagree";
}
