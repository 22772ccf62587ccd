/*
 * Implements AES-256-ECB and Base64 on mbedtls, compiled only when GRIDEATER_CIPHER_MBEDTLS is
 * defined. The library's ECB call handles a single block and knows no padding, so Encrypt adds the
 * PKCS#7 bytes and Decrypt checks and strips them, both using CryptBlocks for the work between.
 * Failures of the cipher calls throw CryptoError, while unusable input to Decrypt or FromBase64
 * gives nullopt.
 */
#ifdef GRIDEATER_CIPHER_MBEDTLS

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>

#include <memory>

#include "services/AesEcbCipher.h"
#include "services/CryptoError.h"

namespace zentik {

namespace {

constexpr size_t kBlockSize = 16;

// Ties the context's release to scope, so it is also freed when a CryptoError is thrown. Copying
// is barred to keep a single owner.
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
    // Works in place and needs a size that is a multiple of 16; otherwise the last call would run
    // past the end.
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
    // Always 1 to 16, each padding byte holding the count: 20 bytes gain 12, and 16 bytes gain a
    // whole block of 16, so there is always padding to remove.
    size_t pad = kBlockSize - plain.size() % kBlockSize;
    std::string data = plain + std::string(pad, static_cast<char>(pad));
    CryptBlocks(aes, MBEDTLS_AES_ENCRYPT, data);
    return data;
}

std::optional<std::string> AesEcbCipher::Decrypt(const Key& key, const std::string& cipher) {
    // Padded output is never empty, and the check also keeps data.back() below valid.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        return std::nullopt;
    }
    AesContext aes;
    if (mbedtls_aes_setkey_dec(&aes.ctx, key.data(), 256) != 0) {
        throw CryptoError("cannot set up AES-256-ECB decryption");
    }
    std::string data = cipher;
    CryptBlocks(aes, MBEDTLS_AES_DECRYPT, data);
    auto pad = static_cast<unsigned char>(data.back());
    // The upper bound also keeps the start of the loop below from wrapping under zero.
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

std::string AesEcbCipher::ToBase64(const std::string& bytes) {
    // Four characters per started group of three bytes, plus one for the terminating zero the
    // library writes: 5 bytes need 8 + 1. The reported length leaves that zero out.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    size_t length = 0;
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &length,
                              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 0) {
        throw CryptoError("Base64 encoding failed");
    }
    text.resize(length);
    return text;
}

std::optional<std::string> AesEcbCipher::FromBase64(const std::string& text) {
    // Three bytes for every four characters, plus one spare. The reported length already excludes
    // padding, so 8 characters ending in one "=" give 5 bytes.
    std::string bytes(text.size() / 4 * 3 + 1, '\0');
    size_t length = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), &length,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace zentik

#endif
