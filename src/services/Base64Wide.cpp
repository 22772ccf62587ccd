#include "services/Base64Wide.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GRIDEATER_BASE64_AVX2 1
#include <immintrin.h>
#endif

namespace zentik {

#ifdef GRIDEATER_BASE64_AVX2

namespace {

#define WIDE_STEP __attribute__((target("avx2")))

/// Each group of three bytes spread over four, as b a c b, for the multiplies below.
WIDE_STEP __m256i SpreadTriples(__m256i in) {
    const __m256i order = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10, 1, 0, 2, 1, 4,
                                           3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    const __m256i spread = _mm256_shuffle_epi8(in, order);
    // Moves each six bits to the low end of its own byte, two at a time by one multiply each.
    const __m256i first = _mm256_mulhi_epu16(_mm256_and_si256(spread, _mm256_set1_epi32(0x0fc0fc00)),
                                             _mm256_set1_epi32(0x04000040));
    const __m256i second = _mm256_mullo_epi16(_mm256_and_si256(spread, _mm256_set1_epi32(0x003f03f0)),
                                              _mm256_set1_epi32(0x01000010));
    return _mm256_or_si256(first, second);
}

/// Six-bit values to their characters: an offset chosen by the value's range.
WIDE_STEP __m256i ToCharacters(__m256i values) {
    const __m256i offsets = _mm256_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0,
                                             65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
    __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
    range = _mm256_sub_epi8(range, _mm256_cmpgt_epi8(values, _mm256_set1_epi8(25)));
    return _mm256_add_epi8(values, _mm256_shuffle_epi8(offsets, range));
}

/// Characters to their six-bit values; false when one is outside the alphabet. A character is
/// refused when the classes of its low and its high nibble share a bit.
WIDE_STEP bool ToValues(__m256i& text) {
    const __m256i lowClasses = _mm256_setr_epi8(
        0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1a, 0x1b, 0x1b, 0x1b, 0x1a, 0x15,
        0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1a, 0x1b, 0x1b, 0x1b, 0x1a);
    const __m256i highClasses = _mm256_setr_epi8(
        0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,
        0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i offsets = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16,
                                             19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i slash = _mm256_set1_epi8(0x2f);
    // The shift brings a neighbour's bits into bit 5, which no lookup index reads.
    const __m256i high = _mm256_and_si256(_mm256_srli_epi32(text, 4), slash);
    const __m256i low = _mm256_and_si256(text, slash);
    if (!_mm256_testz_si256(_mm256_shuffle_epi8(lowClasses, low), _mm256_shuffle_epi8(highClasses, high))) {
        return false;
    }
    // '/' shares its high nibble with '+': one step down the table tells them apart.
    const __m256i row = _mm256_add_epi8(high, _mm256_cmpeq_epi8(text, slash));
    text = _mm256_add_epi8(text, _mm256_shuffle_epi8(offsets, row));
    return true;
}

/// Four six-bit values a group into three bytes, the 24 bytes of both lanes side by side at the start.
WIDE_STEP __m256i PackGroups(__m256i values) {
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
    const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i bytes =
        _mm256_shuffle_epi8(groups, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,
                                                     2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
    return _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
}

WIDE_STEP size_t EncodeSteps(const unsigned char* in, size_t size, char* out) {
    size_t done = 0;
    for (; size - done >= 28; done += 24, out += 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 12));
        const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), ToCharacters(SpreadTriples(both)));
    }
    return done;
}

WIDE_STEP size_t DecodeSteps(const unsigned char* in, size_t size, char* out, size_t room) {
    size_t done = 0;
    for (; size - done >= 32 && room >= 32; done += 32, out += 24, room -= 24) {
        __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
        if (!ToValues(text)) {
            break;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), PackGroups(text));
    }
    return done;
}

#undef WIDE_STEP

}  // namespace

bool Base64Wide::Available() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
}

size_t Base64Wide::Encode(const unsigned char* in, size_t size, char* out) {
    return Available() ? EncodeSteps(in, size, out) : 0;
}

size_t Base64Wide::Decode(const unsigned char* in, size_t size, char* out, size_t room) {
    return Available() ? DecodeSteps(in, size, out, room) : 0;
}

#else

bool Base64Wide::Available() {
    return false;
}

size_t Base64Wide::Encode(const unsigned char*, size_t, char*) {
    return 0;
}

size_t Base64Wide::Decode(const unsigned char*, size_t, char*, size_t) {
    return 0;
}

#endif

}  // namespace zentik

#undef GRIDEATER_BASE64_AVX2
