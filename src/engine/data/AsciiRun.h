#pragma once

#include <bit>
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

    /// The offset of the first byte from `from` on that is not JSON white space, or text.size():
    /// shipped files are indented, and a byte-by-byte look at the indents was a tenth of a read.
    static size_t SpaceEnd(std::string_view text, size_t at) {
#ifdef GRIDEATER_ASCII_RUN_SSE2
        while (at + 16 <= text.size()) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            __m128i space = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
            space = _mm_or_si128(space, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
            if (unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(space)) & 0xFFFFu; other != 0) {
                return at + static_cast<size_t>(__builtin_ctz(other));
            }
            at += 16;
        }
#endif
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r')) {
            ++at;
        }
        return at;
    }

    /// The offset of the first quote or bracket ('"', '{', '}', '[', ']') from `from` on, or text.size():
    /// how checked JSON is skipped over without reading it.
    static size_t StructureEnd(std::string_view text, size_t at) {
#ifdef GRIDEATER_ASCII_RUN_SSE2
        while (at + 16 <= text.size()) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            // '[' and ']' are '{' and '}' without bit 0x20, and no other byte gives either with it.
            const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
            __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')),
                                        _mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
            if (int mask = _mm_movemask_epi8(hits); mask != 0) {
                return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            }
            at += 16;
        }
#endif
        while (at < text.size() && !IsStructure(text[at])) {
            ++at;
        }
        return at;
    }

  private:
    static constexpr bool IsStructure(char c) {
        return c == '"' || c == '{' || c == '}' || c == '[' || c == ']';
    }

    static constexpr uint64_t kOnes = 0x0101010101010101ull;
    static constexpr uint64_t kHigh = 0x8080808080808080ull;

    /// Nonzero when some byte of word is zero.
    static constexpr uint64_t HasZero(uint64_t word) {
        return (word - kOnes) & ~word & kHigh;
    }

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
            if (int mask = _mm_movemask_epi8(stops); mask != 0) {
                return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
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
                // A borrow marks only bytes above a true stop, so the lowest mark is the first stop.
                if constexpr (std::endian::native == std::endian::little) {
                    return at + static_cast<size_t>(__builtin_ctzll(stops)) / 8;
                }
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
