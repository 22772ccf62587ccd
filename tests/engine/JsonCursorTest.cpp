/*
 * Tests engine::JsonCursor, which walks JSON text in place. Its check of a whole text is held
 * against engine::JsonReader, then one document is walked in both modes the way a builder would,
 * and last come arrays of floats. In the walk, BeginObject or BeginArray opens a level, NextKey or
 * NextItem steps through it, and each value must be read or skipped before the next step.
 */
#include "engine/data/JsonCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JsonReader.h"

namespace {

using engine::JsonCursor;

std::string DeepArrays(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A builder trusts the check to have refused whatever the quick reader leaves to the library, so the
// two must agree on every text, taken or not.
TEST(JsonCursorTest, TakesExactlyWhatTheQuickReaderTakes) {
    const std::string texts[] = {
        " {\"a\" : [ 1 , -2 , 0 , -0 , 18446744073709551615 , -9223372036854775808 ] }\r\n\t",
        "[true,false,null,{},[],\"\", 1e2, -0.0, 0.5e+3]",
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u4e2d\u0000x", "tail\u20AC"])",
        "[\"κλειδί 未找到 \xf0\x9f\x98\x80\", {\"ключ\": \"значение\"}]",
        "{\"k\":{\"k\":{\"k\":[[[\"deep\"]]]}},\"n\":1.5,\"k2\":\"v\"}",
        DeepArrays(engine::kMaxJsonDepth),
        "42",
        // Left to the library: a repeated key (small and indexed), an escaped key or surrogate, a
        // number past 64 bits, a byte order mark, nesting past the limit.
        "{\"a\":1,\"b\":{\"c\":2},\"a\":3}",
        "{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":3,\"k4\":4,\"k5\":5,\"k6\":6,\"k7\":7,\"k8\":8,\"k9\":9,"
        "\"k10\":0,\"k11\":1,\"k12\":2,\"k13\":3,\"k14\":4,\"k15\":5,\"k16\":6,\"k3\":7}",
        "{\"a\\nb\":1}",
        "[\"\\ud83d\\ude00\"]",
        "[18446744073709551616]",
        "\xEF\xBB\xBF{}",
        DeepArrays(engine::kMaxJsonDepth + 1),
        // Broken.
        "",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "[1] [2]",
        "[1e999]",
        "\"\xc0\xaf\"",
        "\"open",
        "{\"a\":[1,2}",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        engine::Json json;
        // Only agreement is tested here: a text that both sides wrongly take, or both wrongly
        // refuse, would pass. The comments among the texts say what is expected but are not
        // checked.
        EXPECT_EQ(JsonCursor::Takes(text), engine::JsonReader::Read(text, json));
    }
}

// Walks {"skip": {...}, "list": [...], "key": ...} the way a builder does.
TEST(JsonCursorTest, WalksMembersAndItemsInPlaceAndLooksAheadWithoutMoving) {
    // The skipped member holds "]}" inside a string and an escaped quote, so a skip that counts
    // brackets without following strings would end too early.
    const std::string text =
        R"( {"skip": {"deep": [1, {"x": "]}"}], "s": "a\"b"}, "list": [1.5, "two", [3]], "key": "v\u00e9"} )";
    for (auto mode : {JsonCursor::Mode::Checking, JsonCursor::Mode::Trusting}) {
        JsonCursor cursor(text, mode);
        ASSERT_EQ(cursor.Next(), '{');
        size_t start = cursor.at();
        // The look-ahead is made at the opening brace, before BeginObject. The offset it gives is
        // compared further down with the place the normal walk reaches.
        size_t keyAt = cursor.MemberValueAt("key");
        ASSERT_NE(keyAt, JsonCursor::kNone);
        EXPECT_EQ(cursor.at(), start) << "looking ahead leaves the cursor where it was";
        EXPECT_EQ(cursor.MemberValueAt("absent"), JsonCursor::kNone);

        ASSERT_TRUE(cursor.BeginObject());
        std::vector<std::string> keys;
        std::string_view key;
        while (cursor.NextKey(key)) {
            // The key is copied because NextKey sets the same view anew on each turn.
            keys.emplace_back(key);
            if (key == "list") {
                ASSERT_TRUE(cursor.BeginArray());
                engine::Json item;
                std::vector<engine::Json> items;
                while (cursor.NextItem()) {
                    ASSERT_TRUE(cursor.ReadValue(item));
                    items.push_back(item);
                }
                EXPECT_EQ(engine::Json(items).dump(), R"([1.5,"two",[3]])");
            } else if (key == "key") {
                // Next moves past the white space after the colon, so at() stands on the value's
                // first character, which is the place MemberValueAt reports.
                cursor.Next();
                EXPECT_EQ(cursor.at(), keyAt);
                std::string_view value;
                ASSERT_TRUE(cursor.ReadString(value));
                EXPECT_EQ(value, "v\u00e9");
            } else {
                ASSERT_TRUE(cursor.SkipValue());
            }
        }
        // The loop ends on a false from NextKey, which by itself does not tell a closed object
        // from a fault.
        EXPECT_FALSE(cursor.failed());
        EXPECT_TRUE(cursor.Finish());
        EXPECT_EQ(keys, (std::vector<std::string>{"skip", "list", "key"}));
    }
}

TEST(JsonCursorTest, ReadsFloatArraysAndRefusesOtherShapes) {
    struct Case {
        const char* text;
        size_t maxCount;
        bool read;
        size_t count;
    };
    const Case cases[] = {
        {"[1, -2.5, 3e1]", 3, true, 3}, {"[]", 3, true, 0},         {"[1, 2, 3, 4]", 3, false, 0},
        {"[1, \"2\"]", 3, false, 0},    {"[1, 1e39]", 3, false, 0},  // past the float range
        {"[1, [2]]", 3, false, 0},      {"1", 3, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        JsonCursor cursor(text);
        // There is room for one more than the largest maxCount, and a fourth number must make the
        // read fail, not be dropped.
        float out[4] = {};
        size_t count = 0;
        EXPECT_EQ(cursor.ReadFloats(out, c.maxCount, count), c.read);
        // The count and the floats are compared after a successful read alone; nothing is asked of
        // them after a refusal.
        if (c.read) {
            EXPECT_EQ(count, c.count);
            if (count == 3) {
                EXPECT_EQ(out[1], -2.5f);
                EXPECT_EQ(out[2], 30.0f);
            }
        }
    }
}

}  // namespace
