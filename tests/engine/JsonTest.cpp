/*
 * Tests engine::ParseJson and the helpers that make JSON and other text fit for a log line.
 * Parsing is held against the library's own parse: the same texts must be refused, and accepted
 * ones must give the same tree, down to number kinds and key order. Failures must come back as a
 * false and a short message, with the target value left alone. The last tests cover JsonPreview,
 * which shortens a value, and EscapeForLog, which the log applies to its messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace {

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTest, BadTextIsAOneLineErrorWithItsPlaceAndNeverAThrow) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Columns count from 1 and point at the last character read: in {"price": 1e999} the number
    // fills columns 11 to 15. The object counts as a level too, so after {"a": the brackets start
    // at column 6 and the 256th of them, at column 261, is level 257.
    const Case cases[] = {
        {"{\"price\": 1e999}", "line 1, column 15: number overflow parsing '1e999'"},
        {"[-1e400]", "line 1, column 7: number overflow"},
        {"{\"a\": 1,\n}", "line 2, column 1: syntax error"},
        {Nested(engine::kMaxJsonDepth + 1), "line 1, column 257: nested deeper than 256 arrays and objects"},
        {"{\"a\":" + Nested(60000) + "}", "line 1, column 261: nested deeper than 256"},
        {"[\"\xff\"]", "ill-formed UTF-8 byte; last read: '\"\\xff'"},
        {"[\"" + std::string(5000, 'x') + "\n\"]", "control character U+000A (LF) must be escaped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        engine::Json json;
        std::string error;
        EXPECT_FALSE(engine::ParseJson(c.text, json, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_LT(error.size(), 300u) << "the message quotes the text only briefly";
        // Escaping changes line breaks, control characters and broken UTF-8, so a message that
        // comes through unchanged has none of them.
        EXPECT_EQ(error, engine::EscapeForLog(error)) << "one line of valid UTF-8";
    }
    engine::Json deepest;
    std::string error;
    EXPECT_TRUE(engine::ParseJson(Nested(engine::kMaxJsonDepth), deepest, error)) << error;
}

TEST(JsonTest, ObjectsKeepKeyOrderAndARepeatedKeyKeepsItsFirstPlaceAndLastValue) {
    for (int keys : {3, 40}) {  // small objects are searched, large ones indexed
        SCOPED_TRACE(keys);
        std::string text = "{";
        for (int i = 0; i < keys; ++i) {
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        }
        // k1 comes a second time after the numbered keys. The k1 inside its new value belongs to
        // another object and must not count as a repeat.
        text += "\"k1\":{\"inner\":[1,{\"k1\":true}]},\"last\":null}";
        engine::Json json;
        std::string error;
        ASSERT_TRUE(engine::ParseJson(text, json, error)) << error;
        // The repeat adds no member: with 3 keys the object holds k0, k1, k2 and last, which makes
        // 4.
        ASSERT_EQ(json.size(), static_cast<size_t>(keys) + 1);
        EXPECT_EQ(json.begin().key(), "k0");
        EXPECT_EQ(std::next(json.begin()).key(), "k1");
        EXPECT_EQ(json["k1"], engine::Json::parse("{\"inner\":[1,{\"k1\":true}]}"));
        EXPECT_EQ(json.back(), nullptr);
        EXPECT_EQ(json.dump(), engine::Json::parse(text).dump()) << "the same value as the library builds";
    }
}

/// Equal values with the same number kinds (signed, unsigned, floating) and key order.
void ExpectSameTree(const engine::Json& got, const engine::Json& expected) {
    // The text alone is not enough, since a signed and an unsigned 1 are both written as 1.
    ASSERT_EQ(got.type(), expected.type()) << got.dump() << " vs " << expected.dump();
    ASSERT_EQ(got.dump(), expected.dump());
    // The library's iterators treat a plain value as a range of one element, itself, so without
    // the is_primitive test the recursion would never end. The second iterator needs no end check
    // because the equal dumps above mean equal sizes.
    for (auto x = got.begin(), y = expected.begin(); x != got.end() && !got.is_primitive(); ++x, ++y) {
        ExpectSameTree(*x, *y);
    }
}

TEST(JsonTest, ReadsEveryFormToTheValueTheLibraryBuilds) {
    // 18446744073709551616 is one past the largest unsigned 64-bit number and becomes floating.
    // 1e-400 is too small for a double and is accepted, while the too large 1e999 is refused in
    // the next test.
    const std::string texts[] = {
        " {\"a\" : [ 1 , -2 , 0 , -0 , 18446744073709551615 , -9223372036854775808 ] }\r\n\t",
        "[18446744073709551616, -9223372036854775809, 1e2, 1E-2, -0.0, 0.5e+3, 3.14159, 1e-400]",
        "[true,false,null,{},[],\"\"]",
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u4e2d\u0000x", "\ud83d\ude00", "tail\u20AC"])",
        "[\"κλειδί 未找到 \xf0\x9f\x98\x80\", {\"ключ\": \"значение\"}]",
        "\xEF\xBB\xBF{\"after a byte order mark\": 1}",
        "{\"k\":{\"k\":{\"k\":[[[\"deep\"]]]}},\"n\":1.5,\"k2\":\"v\"}",
        std::string("\"").append(5000, 'x').append("\\n").append(5000, 'y').append("\""),
        "42",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        engine::Json json;
        std::string error;
        ASSERT_TRUE(engine::ParseJson(text, json, error)) << error;
        ExpectSameTree(json, engine::Json::parse(text));
    }
}

TEST(JsonTest, RefusesWhatTheLibraryRefuses) {
    const std::string texts[] = {
        "",
        " ",
        "01",
        "1.",
        "-",
        ".5",
        "1e",
        "+1",
        "[1,]",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{a:1}",
        "[\"a\"\"b\"]",
        "tru",
        "nul",
        "[1]x",
        "[1] [2]",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u12g4\"",
        "\"open",
        "\"\\",
        "\"\x01\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe6\x9c\"",
        "[1e999]",
        "NaN",
        "[Infinity]",
        "\"\\ud800\"",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        // A value set beforehand shows whether a failed parse has written to its output.
        engine::Json json = "untouched";
        std::string error;
        EXPECT_FALSE(engine::ParseJson(text, json, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(json, "untouched");
        // The false turns off the library's exceptions, so a refusal comes back as a discarded
        // value.
        EXPECT_TRUE(engine::Json::parse(text, nullptr, false).is_discarded()) << "the library refuses it too";
    }
}

TEST(JsonTest, PreviewIsShortWholeUtf8AndNeverWritesOutTheWholeValue) {
    EXPECT_EQ(engine::JsonPreview(engine::Json::parse("[1,\"a\",{\"b\":null}]")), "[1,\"a\",{\"b\":null}]");
    engine::Json big = engine::Json::array();
    for (int i = 0; i < 100000; ++i) {
        big.push_back(engine::Json::object({{"key", std::string(100, 'v')}}));
    }
    std::string shown = engine::JsonPreview(big);
    // 40 bytes in all: 37 of the value and then the three dots, although the array runs to
    // millions of bytes.
    EXPECT_EQ(shown.size(), 40u);
    EXPECT_EQ(shown.substr(0, 10), "[{\"key\":\"v");
    EXPECT_EQ(shown.substr(37), "...");
    std::string chinese = engine::JsonPreview(engine::Json(std::string(30, 'x') + "未找到关卡文件"));
    // Escaping would write the bytes of a split character as \x.., so equality means that the cut
    // fell between characters.
    EXPECT_EQ(chinese, engine::EscapeForLog(chinese)) << "no character cut in two: " << chinese;
    EXPECT_EQ(chinese.substr(chinese.size() - 3), "...");
}

TEST(JsonTest, LoggedDataCannotForgeOrColourALine) {
    struct Case {
        std::string raw;
        std::string logged;
    };
    // The C1 text is split into two literals because \x takes in as many hex digits as follow, and
    // the 3 and 1 would join the escape. The last case passes its length, 9, since a string built
    // from the bare literal would stop at the zero byte.
    const Case cases[] = {
        {"Level\x1b[31m\n[error] forged", "Level\\x1b[31m\\n[error] forged"},
        {"tab\there\rcr\x7f", "tab\\there\\rcr\\x7f"},
        {"未找到关卡文件：Level0", "未找到关卡文件：Level0"},
        {"bad \xff byte, cut \xe6\x9c", "bad \\xff byte, cut \\xe6\\x9c"},
        {"C1 \xc2\x9b"
         "31m",
         "C1 \\u009b31m"},
        {"overlong \xc0\xaf, surrogate \xed\xa0\x80", "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
        {std::string("nul \0 end", 9), "nul \\x00 end"},
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(engine::EscapeForLog(c.raw), c.logged);
        // The raw text is passed in, so the log itself has to do the escaping and callers need
        // not.
        engine::Log::Warning("stored level \"" + c.raw + "\"");
        EXPECT_EQ(log.Entries().back().message, "stored level \"" + c.logged + "\"");
    }
}

}  // namespace
