#include "services/CompactJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Json;
using zentik::CompactJson;

/// The library's own text, or nullopt where it refuses the value.
std::optional<std::string> LibraryText(const Json& json) {
    try {
        return json.dump();
    } catch (const Json::type_error&) {
        return std::nullopt;
    }
}

std::optional<std::string> CompactText(const Json& json) {
    try {
        return CompactJson::Dump(json);
    } catch (const Json::type_error&) {
        return std::nullopt;
    }
}

/// Same text, or refused by both; and IsUtf8 agrees on a string's bytes.
void ExpectSameAsLibrary(const std::string& bytes) {
    Json json = {{bytes, bytes}, {"list", {bytes, 1}}};
    std::optional<std::string> library = LibraryText(json);
    EXPECT_EQ(CompactText(json), library) << testing::PrintToString(bytes);
    EXPECT_EQ(CompactJson::IsUtf8(bytes), library.has_value()) << testing::PrintToString(bytes);
}

TEST(CompactJsonTest, WritesEveryKindOfValueAsTheLibraryDoes) {
    const std::vector<Json> values = {
        Json::parse(R"({"skins":[{"id":0,"coin":100,"isUnlock":true},{"id":1,"price":0.99}],"none":null})"),
        Json::object(),
        Json::array(),
        Json::parse(R"([[],{},[{}],{"a":[]}])"),
        Json(std::numeric_limits<int64_t>::min()),
        Json(std::numeric_limits<uint64_t>::max()),
        Json(-0.0),
        Json(1e300),
        Json(0.1f),
        Json(3.0),
        Json(false),
        Json(""),
        Json{{"key with \"quotes\"\n", "value"}, {"", 0}},
    };
    for (const Json& value : values) {
        EXPECT_EQ(CompactJson::Dump(value), value.dump());
    }
}

TEST(CompactJsonTest, EscapesAndKeepsTextAsTheLibraryDoes) {
    const std::vector<std::string> texts = {
        "plain text",
        std::string(5000, 'v'),
        "\" \\ / \b \f \n \r \t",
        std::string("\0\x01\x1f\x7f", 4),
        "关卡 ü € 😀",
        "\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xef\xbf\xbf \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf",  // ends of each
                                                                                          // length
        // Not UTF-8: a lone continuation, overlong forms, a surrogate, past U+10FFFF, cut short.
        "\x80",
        "a\xc0\x80",
        "\xc1\xbf",
        "\xe0\x9f\xbf",
        "\xed\xa0\x80",
        "\xf0\x8f\xbf\xbf",
        "\xf4\x90\x80\x80",
        "\xf5\x80\x80\x80",
        "\xff",
        "\xe2\x82",
        "ok\xf0\x9f\x98",
        "\xc3",
    };
    for (const std::string& text : texts) {
        ExpectSameAsLibrary(text);
    }
}

TEST(CompactJsonTest, AgreesWithTheLibraryOnEveryPairOfBytesAndOnRandomRuns) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            std::string bytes{static_cast<char>(first), static_cast<char>(second)};
            if (CompactJson::IsUtf8(bytes) != LibraryText(Json(bytes)).has_value()) {
                FAIL() << testing::PrintToString(bytes);
            }
        }
    }
    // Longer runs drawn mostly from the bytes around the edges of the multi-byte forms.
    const std::vector<unsigned char> edges = {0x00, 0x1f, 0x22, 0x5c, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0,
                                              0xbf, 0xc0, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5};
    std::mt19937 random(7);
    for (int run = 0; run < 20000; ++run) {
        std::string bytes;
        for (size_t n = 1 + random() % 6; n > 0; --n) {
            bytes += static_cast<char>(random() % 4 == 0 ? random() % 256 : edges[random() % edges.size()]);
        }
        ExpectSameAsLibrary(bytes);
        if (HasFailure()) {
            return;
        }
    }
}

// Long runs are looked at a word at a time: a byte that ends one must be found at every place, in a
// whole word or in the tail, by the writer and by the reader alike.
TEST(CompactJsonTest, AByteThatEndsAPlainRunIsFoundAtEveryPlaceInALongOne) {
    const std::vector<std::string> stops = {"\"", "\\", "\x01", "\x1f", "\x7f", "\xc3\xa9", "\xff", "\x80"};
    for (const std::string& stop : stops) {
        for (size_t at = 0; at < 20; ++at) {
            std::string bytes = std::string(20, 'x').insert(at, stop);
            SCOPED_TRACE(testing::PrintToString(bytes));
            ExpectSameAsLibrary(bytes);
            std::optional<std::string> written = LibraryText(Json(bytes));
            std::string quoted = written ? *written : "\"" + bytes + "\"";
            Json read;
            std::string error;
            ASSERT_EQ(engine::ParseJson(quoted, read, error), written.has_value()) << error;
            if (written) {
                EXPECT_EQ(read, Json(bytes));
            }
        }
    }
}

}  // namespace
