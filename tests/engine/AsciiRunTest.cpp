#include "engine/data/AsciiRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AsciiRun;

// Every byte value at every place of a run long enough for the wide and the word steps and the tail,
// looked for from several starts, with a second stop behind it that must not be the one found.
TEST(AsciiRunTest, EachRunEndsAtTheFirstByteThatStopsIt) {
    constexpr size_t kSize = 41;
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        const bool stopsText = byte >= 0x80;
        const bool stopsJson = stopsText || byte < 0x20 || byte == '"' || byte == '\\';
        const bool space = byte == ' ' || byte == '\n' || byte == '\t' || byte == '\r';
        for (size_t place = 0; place < kSize; ++place) {
            const size_t later = place + 3 < kSize ? place + 3 : kSize;
            std::string text(kSize, 'a');
            std::string indent(kSize, ' ');
            text[place] = indent[place] = static_cast<char>(byte);
            if (later < kSize) {
                text[later] = '\x80';
                indent[later] = 'x';
            }
            for (size_t from = 0; from <= place; from += 5) {
                SCOPED_TRACE(std::to_string(c) + " at " + std::to_string(place) + " from " +
                             std::to_string(from));
                EXPECT_EQ(AsciiRun::End(text, from), stopsText ? place : later);
                EXPECT_EQ(AsciiRun::PlainJsonEnd(text, from), stopsJson ? place : later);
                EXPECT_EQ(AsciiRun::SpaceEnd(indent, from), space ? later : place);
            }
        }
    }
}

}  // namespace
