#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

/// Where a run of plain ASCII text ends, looked at eight bytes at a time: stored and shipped JSON is
/// mostly long runs of such text, and a byte-by-byte look was most of the time spent reading and
/// writing it.
class AsciiRun {
  public:
    /// The offset of the first byte from `from` on that is 0x80 or more, or text.size().
    static size_t End(std::string_view text, size_t from) { return Scan<false>(text, from); }

    /// The same, stopping also at what a JSON string cannot hold as it is: a control character, the
    /// quote and the backslash.
    static size_t PlainJsonEnd(std::string_view text, size_t from) { return Scan<true>(text, from); }

  private:
    static constexpr uint64_t kOnes = 0x0101010101010101ull;
    static constexpr uint64_t kHigh = 0x8080808080808080ull;

    /// Nonzero when some byte of word is zero.
    static constexpr uint64_t HasZero(uint64_t word) { return (word - kOnes) & ~word & kHigh; }

    template <bool json>
    static bool Stops(unsigned char c) {
        return c >= 0x80 || (json && (c < 0x20 || c == '"' || c == '\\'));
    }

    template <bool json>
    static size_t Scan(std::string_view text, size_t at) {
        while (at + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            uint64_t stops = word & kHigh;
            if constexpr (json) {
                stops |= ((word - kOnes * 0x20) & ~word & kHigh) | HasZero(word ^ (kOnes * '"')) |
                         HasZero(word ^ (kOnes * '\\'));
            }
            if (stops != 0) {
                break;
            }
            at += 8;
        }
        while (at < text.size() && !Stops<json>(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        return at;
    }
};

}  // namespace engine
