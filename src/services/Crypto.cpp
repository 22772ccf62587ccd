#include "services/Crypto.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>

#include "services/CryptoError.h"

namespace zentik {

namespace {

constexpr const char kKeyText[] = GRIDEATER_STORAGE_KEY;
static_assert(sizeof(kKeyText) - 1 == 32, "GRIDEATER_STORAGE_KEY must be 32 characters (AES-256)");

constexpr int kBlockSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) {
        throw CryptoError("cannot create a cipher context");
    }
    return ctx;
}

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

const std::array<unsigned char, 32> ZentikUtil::Crypto::m_Key = [] {
    std::array<unsigned char, 32> key{};
    std::memcpy(key.data(), kKeyText, key.size());
    return key;
}();

std::string ZentikUtil::Crypto::Encrypt(const std::string& toEncrypt) {
    CipherContext ctx = NewContext();
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, m_Key.data(), nullptr) != 1) {
        throw CryptoError("cannot set up AES-256-ECB encryption");
    }
    std::string cipher(toEncrypt.size() + kBlockSize, '\0');
    int written = 0;
    int last = 0;
    if (EVP_EncryptUpdate(ctx.get(), Bytes(cipher), &written, Bytes(toEncrypt),
                          static_cast<int>(toEncrypt.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(cipher) + written, &last) != 1) {
        throw CryptoError("AES encryption failed");
    }
    cipher.resize(static_cast<size_t>(written + last));
    return ToBase64(cipher);
}

std::string ZentikUtil::Crypto::Decrypt(const std::string& toDecrypt) {
    std::string cipher = FromBase64(toDecrypt);
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        throw CryptoError("ciphertext of " + std::to_string(cipher.size()) +
                          " bytes is not a whole number of AES blocks");
    }
    CipherContext ctx = NewContext();
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, m_Key.data(), nullptr) != 1) {
        throw CryptoError("cannot set up AES-256-ECB decryption");
    }
    std::string plain(cipher.size() + kBlockSize, '\0');
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), Bytes(plain), &written, Bytes(cipher),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + written, &last) != 1) {
        throw CryptoError("does not decrypt with the storage key (bad padding)");
    }
    plain.resize(static_cast<size_t>(written + last));
    return plain;
}

std::string ZentikUtil::Crypto::ToBase64(const std::string& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string ZentikUtil::Crypto::FromBase64(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    std::string trimmed = text.substr(begin, end - begin);
    if (trimmed.size() % 4 != 0) {
        throw CryptoError("not Base64 text (length " + std::to_string(trimmed.size()) + ")");
    }
    size_t padding = 0;
    while (padding < 2 && padding < trimmed.size() && trimmed[trimmed.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes(trimmed.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(Bytes(bytes), Bytes(trimmed), static_cast<int>(trimmed.size()));
    if (length < 0) {
        throw CryptoError("not Base64 text");
    }
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

}  // namespace zentik
