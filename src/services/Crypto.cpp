#include "services/Crypto.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "services/AesEcbCipher.h"
#include "services/Base64.h"
#include "services/CryptoError.h"

namespace zentik {

namespace {

constexpr const char kKeyText[] = GRIDEATER_STORAGE_KEY;
// sizeof also counts the terminating null, hence the minus one. The memcpy into m_Key relies on
// these 32 bytes being there.
static_assert(sizeof(kKeyText) - 1 == 32, "GRIDEATER_STORAGE_KEY must be 32 characters (AES-256)");

constexpr size_t kBlockSize = 16;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

const std::array<unsigned char, 32> ZentikUtil::Crypto::m_Key = [] {
    std::array<unsigned char, 32> key{};
    std::memcpy(key.data(), kKeyText, key.size());
    return key;
}();

std::string ZentikUtil::Crypto::Encrypt(const std::string& toEncrypt, std::string_view before) {
    std::string text(before);
    Base64::Append(AesEcbCipher::Encrypt(m_Key, toEncrypt), text);
    return text;
}

std::string ZentikUtil::Crypto::Decrypt(std::string_view toDecrypt) {
    std::string cipher = FromBase64(toDecrypt);
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        throw CryptoError("ciphertext of " + std::to_string(cipher.size()) +
                          " bytes is not a whole number of AES blocks");
    }
    std::optional<std::string> plain = AesEcbCipher::Decrypt(m_Key, std::move(cipher));
    if (!plain) {
        throw CryptoError("does not decrypt with the storage key (bad padding)");
    }
    return std::move(*plain);
}

std::string ZentikUtil::Crypto::FromBase64(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    std::string_view trimmed = text.substr(begin, end - begin);
    if (trimmed.size() % 4 != 0) {
        throw CryptoError("not Base64 text (length " + std::to_string(trimmed.size()) + ")");
    }
    std::optional<std::string> bytes = Base64::Decode(trimmed);
    if (!bytes) {
        throw CryptoError("not Base64 text");
    }
    return std::move(*bytes);
}

}  // namespace zentik
