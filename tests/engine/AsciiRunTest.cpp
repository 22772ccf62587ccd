#include "engine/data/AsciiRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AsciiRun;

// Every byte value at every place of a run long enough for the wide and the word steps and the tail,
// looked for from several starts.
TEST(AsciiRunTest, EachRunEndsAtTheFirstByteThatStopsIt) {
    constexpr size_t kSize = 41;
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        const bool stopsText = byte >= 0x80;
        const bool stopsJson = stopsText || byte < 0x20 || byte == '"' || byte == '\\';
        for (size_t place = 0; place < kSize; ++place) {
            std::string text(kSize, 'a');
            text[place] = static_cast<char>(byte);
            for (size_t from = 0; from <= place; from += 5) {
                SCOPED_TRACE(std::to_string(c) + " at " + std::to_string(place) + " from " +
                             std::to_string(from));
                EXPECT_EQ(AsciiRun::End(text, from), stopsText ? place : kSize);
                EXPECT_EQ(AsciiRun::PlainJsonEnd(text, from), stopsJson ? place : kSize);
            }
        }
    }
}

}  // namespace
