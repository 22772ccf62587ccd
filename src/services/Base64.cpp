#include "services/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "services/Base64Wide.h"

namespace zentik {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The two characters of each 12 bits, first one in the low byte.
constexpr std::array<uint16_t, 4096> kPairs = [] {
    std::array<uint16_t, 4096> pairs{};
    for (uint32_t bits = 0; bits < pairs.size(); ++bits) {
        pairs[bits] = static_cast<uint16_t>(static_cast<uint8_t>(kAlphabet[bits >> 6]) |
                                            static_cast<uint8_t>(kAlphabet[bits & 63]) << 8);
    }
    return pairs;
}();

/// Set in a group's value by a character outside the alphabet.
constexpr uint32_t kRefused = 1u << 24;

/// Each character's six bits already in their place in a group of four: a group is four lookups or'd.
template <int shift>
constexpr std::array<uint32_t, 256> PlacedValues() {
    std::array<uint32_t, 256> values{};
    values.fill(kRefused);
    for (uint32_t i = 0; i < 64; ++i) {
        values[static_cast<uint8_t>(kAlphabet[i])] = i << shift;
    }
    return values;
}
constexpr auto kFirst = PlacedValues<18>();
constexpr auto kSecond = PlacedValues<12>();
constexpr auto kThird = PlacedValues<6>();
constexpr auto kFourth = PlacedValues<0>();

uint32_t Group(const unsigned char* in) {
    return kFirst[in[0]] | kSecond[in[1]] | kThird[in[2]] | kFourth[in[3]];
}

void PutPair(uint32_t bits, char* out) {
    std::memcpy(out, &kPairs[bits], 2);
}

}  // namespace

// Raw pointers throughout: a store through a string's char would make the compiler load every other
// byte again.
std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    Append(bytes, text);
    return text;
}

void Base64::Append(std::string_view bytes, std::string& text) {
    const size_t start = text.size();
    text.resize(start + (bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = in + bytes.size() / 3 * 3;
    char* out = text.data() + start;
    const size_t wide = Base64Wide::Encode(in, bytes.size(), out);
    in += wide;
    out += wide / 3 * 4;
    for (; in != end; in += 3, out += 4) {
        const uint32_t group = uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
        PutPair(group >> 12, out);
        PutPair(group & 4095, out + 2);
    }
    if (const size_t rest = bytes.size() % 3; rest > 0) {
        const uint32_t group = uint32_t{in[0]} << 16 | (rest == 2 ? uint32_t{in[1]} << 8 : 0);
        PutPair(group >> 12, out);
        if (rest == 2) {
            out[2] = kAlphabet[(group >> 6) & 63];
        }
    }
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = in + text.size() - (padding > 0 ? 4 : 0);
    char* out = bytes.data();
    const size_t wide = Base64Wide::Decode(in, static_cast<size_t>(end - in), out, bytes.size());
    in += wide;
    out += wide / 4 * 3;
    uint32_t refused = 0;
    for (; in != end; in += 4, out += 3) {
        const uint32_t group = Group(in);
        refused |= group;
        out[0] = static_cast<char>(group >> 16);
        out[1] = static_cast<char>(group >> 8);
        out[2] = static_cast<char>(group);
    }
    if (padding > 0) {
        // The padding characters stand for zero bits.
        const auto zero = static_cast<unsigned char>(kAlphabet[0]);
        const unsigned char last[4] = {in[0], in[1], padding == 1 ? in[2] : zero, zero};
        const uint32_t group = Group(last);
        refused |= group;
        *out++ = static_cast<char>(group >> 16);
        if (padding == 1) {
            *out++ = static_cast<char>(group >> 8);
        }
    }
    if ((refused & kRefused) != 0) {
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    return bytes;
}

}  // namespace zentik
