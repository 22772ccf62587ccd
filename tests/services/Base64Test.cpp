/*
 * Pins Base64 encoding and decoding to fixed vectors and then to PlainEncode, a deliberately slow
 * encoder kept here as an independent reference. Long inputs of varying length go through both
 * encoders, and the reference text is decoded back to the original bytes. The last test swaps
 * single characters in a long valid text, so a decoder that handles many characters at once must
 * still judge them one by one. Refusal shows as nullopt, not as an exception.
 */
#include "services/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using zentik::Base64;

TEST(Base64Test, EncodesTheStandardVectorsAndEveryByteRoundTrips) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {std::string("\0\x3e\x3f", 3), "AD4/"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    // The suffixes are 256, 219, 182, 145, 108, 71 and 34 bytes long, so all three remainders
    // modulo 3, and with them all padding forms, occur.
    for (size_t n = 0; n <= all.size(); n += 37) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(all.substr(n))), all.substr(n));
    }
}

TEST(Base64Test, RefusesAnythingButWholeGroupsOfTheAlphabetWithPaddingAtTheEnd) {
    for (const char* text : {"Zg=", "Zg", "Z===", "====", "Zg=a", "Zm9v====", "Zg==Zg==", "Zm 9", "Zm9\n",
                             "@@@@", "Zm9-", "Zm9_", "Zm9v\xc3\xa9Zm"}) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
    }
}

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Six bits at a time, for comparison with the fast paths.
std::string PlainEncode(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) {
            group = group << 8 | (i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0);
        }
        // With one byte left this gives 8 / 6 + 1 = 2 characters, with two 16 / 6 + 1 = 3; three
        // or more are capped at 4. The rest of the group becomes '='.
        const size_t chars = std::min<size_t>(4, (bytes.size() - i) * 8 / 6 + 1);
        for (size_t k = 0; k < 4; ++k) {
            text += k < chars ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

// Texts long enough for the processor's wide steps, with their ends at every offset from a step.
TEST(Base64Test, LongTextsAgreeWithSixBitsAtATime) {
    std::mt19937 random(7);
    for (size_t size = 0; size <= 200; ++size) {
        std::string bytes(size, '\0');
        for (char& b : bytes) {
            // The cast keeps the low eight bits, and the fixed seed makes a failure repeatable.
            b = static_cast<char>(random());
        }
        const std::string text = PlainEncode(bytes);
        EXPECT_EQ(Base64::Encode(bytes), text) << size;
        EXPECT_EQ(Base64::Decode(text), bytes) << size;
    }
}

// Every byte value at every place of a text that spans two wide steps and more.
TEST(Base64Test, EveryByteAtEveryPlaceOfALongTextIsReadOrRefusedAsItsOwn) {
    std::string bytes;
    for (int b = 0; b < 72; ++b) {
        bytes += static_cast<char>(b * 37 + 11);
    }
    const std::string text = PlainEncode(bytes);
    // 72 bytes are 24 whole groups, so the text has no padding and a changed character leaves no
    // unused bits.
    ASSERT_EQ(text.size(), 96u);
    for (size_t place = 0; place < text.size(); ++place) {
        for (int c = 0; c < 256; ++c) {
            std::string changed = text;
            changed[place] = static_cast<char>(c);
            if (c == '=' && place == text.size() - 1) {
                continue;  // padding, in its place
            }
            if (kAlphabet.find(static_cast<char>(c)) == std::string_view::npos) {
                EXPECT_EQ(Base64::Decode(changed), std::nullopt) << place << " " << c;
                continue;
            }
            std::optional<std::string> decoded = Base64::Decode(changed);
            ASSERT_TRUE(decoded) << place << " " << c;
            // Re-encoding with the reference proves the changed character was read with its own
            // value, not merely accepted.
            EXPECT_EQ(PlainEncode(*decoded), changed) << place << " " << c;
        }
    }
}

}  // namespace
