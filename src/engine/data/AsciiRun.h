#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
#include <emmintrin.h>
#define GRIDEATER_ASCII_RUN_SSE2 1
#endif

namespace engine {

/// Where a run of plain ASCII text ends, looked at sixteen or eight bytes at a time: stored and shipped JSON
/// is mostly long runs of such text, and a byte-by-byte look was most of the time spent reading and writing
/// it.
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
#ifdef GRIDEATER_ASCII_RUN_SSE2
        while (at + 16 <= text.size()) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            // As signed bytes, everything from 0x80 on is below zero.
            __m128i stops = json ? _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)) : bytes;
            if constexpr (json) {
                stops = _mm_or_si128(stops, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
            }
            if (_mm_movemask_epi8(stops) != 0) {
                break;
            }
            at += 16;
        }
#endif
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

#undef GRIDEATER_ASCII_RUN_SSE2
