/*
 * Encrypts and decrypts strings with mbedtls when GRIDEATER_CIPHER_MBEDTLS is defined. Both
 * directions set up a key in a local AesContext and run CryptBlocks over the buffer in place.
 * Padding is added and checked by hand, because the library call handles a single block.
 */
#ifdef GRIDEATER_CIPHER_MBEDTLS

#include <mbedtls/aes.h>

#include <memory>
#include <utility>

#include "services/AesEcbCipher.h"
#include "services/CryptoError.h"

namespace zentik {

namespace {

constexpr size_t kBlockSize = 16;

// Frees the context on every way out, exceptions included; copying is barred so that it is not
// freed twice.
struct AesContext {
    mbedtls_aes_context ctx;
    AesContext() { mbedtls_aes_init(&ctx); }
    ~AesContext() { mbedtls_aes_free(&ctx); }
    AesContext(const AesContext&) = delete;
    AesContext& operator=(const AesContext&) = delete;
};

// ECB is each 16-byte block on its own with the same key.
void CryptBlocks(AesContext& aes, int mode, std::string& data) {
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    for (size_t at = 0; at < data.size(); at += kBlockSize) {
        if (mbedtls_aes_crypt_ecb(&aes.ctx, mode, bytes + at, bytes + at) != 0) {
            throw CryptoError("AES block operation failed");
        }
    }
}

}  // namespace

std::string AesEcbCipher::Encrypt(const Key& key, const std::string& plain) {
    AesContext aes;
    if (mbedtls_aes_setkey_enc(&aes.ctx, key.data(), 256) != 0) {
        throw CryptoError("cannot set up AES-256-ECB encryption");
    }
    // The pad is 1 to 16, never 0: 5 bytes get 11 more, while 16 bytes or an empty text get a
    // whole extra block.
    size_t pad = kBlockSize - plain.size() % kBlockSize;
    std::string data = plain + std::string(pad, static_cast<char>(pad));
    CryptBlocks(aes, MBEDTLS_AES_ENCRYPT, data);
    return data;
}

std::optional<std::string> AesEcbCipher::Decrypt(const Key& key, std::string cipher) {
    // Whole blocks keep CryptBlocks inside the buffer, and a non-empty one makes data.back()
    // valid.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        return std::nullopt;
    }
    AesContext aes;
    if (mbedtls_aes_setkey_dec(&aes.ctx, key.data(), 256) != 0) {
        throw CryptoError("cannot set up AES-256-ECB decryption");
    }
    std::string data = std::move(cipher);
    CryptBlocks(aes, MBEDTLS_AES_DECRYPT, data);
    auto pad = static_cast<unsigned char>(data.back());
    // Checking the range first keeps data.size() - pad from wrapping below zero.
    if (pad == 0 || pad > kBlockSize) {
        return std::nullopt;
    }
    for (size_t i = data.size() - pad; i < data.size(); ++i) {
        if (static_cast<unsigned char>(data[i]) != pad) {
            return std::nullopt;
        }
    }
    data.resize(data.size() - pad);
    return data;
}

}  // namespace zentik

#endif
