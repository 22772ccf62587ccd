/*
 * Builds WAV files byte by byte, writes them to a temporary folder and loads them through
 * engine::AudioClip, so one header field can be set or broken at a time. The helpers nest: Chunk
 * frames a body, Fmt makes the format chunk, Riff wraps chunks in the outer header and Wav joins
 * the usual pair. A good file must give its length and channel count and log nothing, while a
 * broken one must give no clip and one error. The last test goes through engine::Resources to a
 * shipped clip instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"
#include "support/Harness.h"

namespace {

// Shifts and masks put the lowest byte first whatever the byte order of the machine: 8000 is
// 0x1F40 and becomes 40 1F 00 00.
std::string Le32(uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
            static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
}
std::string Le16(uint16_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
}
std::string Chunk(const std::string& id, const std::string& body) {
    std::string out = id + Le32(static_cast<uint32_t>(body.size())) + body;
    // RIFF chunks start at even offsets, so an odd body gets a padding byte that its size field
    // does not count: "INFOodd" is stored with size 7 but takes 8 bytes. A loader that skips by
    // the size alone lands one byte short of the next chunk.
    if (body.size() % 2 == 1) {
        out += '\0';
    }
    return out;
}
std::string Fmt(int channels, int rate, int bits, int extra = 0) {
    int block = channels * bits / 8;
    std::string body = Le16(1) + Le16(static_cast<uint16_t>(channels)) + Le32(static_cast<uint32_t>(rate)) +
                       Le32(static_cast<uint32_t>(rate * block)) + Le16(static_cast<uint16_t>(block)) +
                       Le16(static_cast<uint16_t>(bits));
    // extra counts the two bytes of the extension's own size field as well, hence the subtraction:
    // 4 adds two bytes of size and two of filler, for a body of 20. It must be 0 or at least 2,
    // because 1 would turn into a huge string length.
    if (extra > 0) {
        body += Le16(0) + std::string(static_cast<size_t>(extra - 2), '\0');
    }
    return Chunk("fmt ", body);
}
std::string Riff(const std::string& chunks) {
    // The outer size covers "WAVE" and the chunks but not the eight bytes of "RIFF" and the size
    // field.
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}
std::string Wav(int channels, int rate, int bits, int frames, const std::string& before = "") {
    return Riff(before + Fmt(channels, rate, bits) +
                Chunk("data", std::string(static_cast<size_t>(frames * channels * bits / 8), '\x10')));
}

class AudioClipTest : public ::testing::Test {
  protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        auto file = dir.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    test::Harness world;
    test::TempDir dir;
};

TEST_F(AudioClipTest, LengthComesFromTheFormatAndDataChunks) {
    struct Case {
        const char* name;
        std::string bytes;
        float seconds;
        int channels;
    } cases[] = {
        {"mono16", Wav(1, 44100, 16, 22050), 0.5f, 1},
        {"stereo8", Wav(2, 8000, 8, 8000), 1.0f, 2},
        {"list-before-data", Wav(2, 22050, 16, 11025, Chunk("LIST", "INFOodd")), 0.5f, 2},
        {"extended-fmt", Riff(Fmt(1, 16000, 16, 4) + Chunk("data", std::string(48000, '\0'))), 1.5f, 1},
        // The format far past the first bytes read, and the data chunk further still.
        {"late-fmt", Wav(1, 8000, 16, 4000, Chunk("LIST", std::string(700, 'i'))), 0.5f, 1},
    };
    for (const auto& c : cases) {
        auto clip = engine::AudioClip::LoadWav(Write(std::string(c.name) + ".wav", c.bytes));
        ASSERT_TRUE(clip) << c.name;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-5f) << c.name;
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
    }
    EXPECT_TRUE(world.log().Entries().empty());
}

TEST_F(AudioClipTest, BrokenFilesAreRejectedWithTheFileAndTheFault) {
    std::string good = Wav(1, 8000, 16, 800);
    // The data header claims 100000 bytes but ten follow. The outer size, at offset 4, is then
    // rewritten to match the real file, so that the data chunk is the one thing wrong and the file
    // is not reported as truncated first.
    std::string longData = Riff(Fmt(1, 8000, 16)) + "data" + Le32(100000) + std::string(10, '\0');
    longData.replace(4, 4, Le32(static_cast<uint32_t>(longData.size() - 8)));
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"empty", "", "not a RIFF/WAVE"},
        {"mp3", "ID3\x03" + std::string(40, '\0'), "not a RIFF/WAVE"},
        {"truncated", good.substr(0, good.size() - 100), "truncated"},
        {"data-past-end", longData, "\"data\" runs past the end"},
        {"no-fmt", Riff(Chunk("data", std::string(16, '\0'))), "no \"fmt \" chunk"},
        {"no-data", Riff(Fmt(1, 8000, 16)), "no \"data\" chunk"},
        {"zero-rate", Riff(Fmt(1, 0, 16) + Chunk("data", std::string(16, '\0'))), "invalid format"},
        {"short-fmt", Riff(Chunk("fmt ", "abcd") + Chunk("data", "")), "too short"},
    };
    for (const auto& c : cases) {
        // Each case counts its own errors, so those of the case before must go first.
        world.log().Clear();
        auto file = Write(std::string(c.name) + ".wav", c.bytes);
        EXPECT_FALSE(engine::AudioClip::LoadWav(file)) << c.name;
        auto errors = world.log().Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    }
}

TEST_F(AudioClipTest, ShippedClipsLoadByResourcePath) {
    auto clip = engine::Resources::Load<engine::AudioClip>("Audios/button");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0);
    EXPECT_EQ(clip->name(), "button");
    EXPECT_FALSE(engine::Resources::Load<engine::AudioClip>("Audios/none"));
    EXPECT_TRUE(world.log().Contains("audio clip not found: Audios/none"));
}

}  // namespace
