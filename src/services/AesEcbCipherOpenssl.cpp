/*
 * Implements the same AES-256-ECB and Base64 operations on libcrypto, compiled when
 * GRIDEATER_CIPHER_MBEDTLS is not defined. EVP contexts apply PKCS#7 padding by default, so there
 * is no padding code in the cipher methods. Each runs init, update and final in that order and
 * adds the two output lengths. Failed setup or encryption throws CryptoError, while data that does
 * not decrypt gives nullopt.
 */
#ifndef GRIDEATER_CIPHER_MBEDTLS

#include <openssl/evp.h>

#include <memory>

#include "services/AesEcbCipher.h"
#include "services/CryptoError.h"

namespace zentik {

namespace {

constexpr int kBlockSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The unique_ptr frees the context on every way out of the callers, including a throw.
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

}  // namespace

std::string AesEcbCipher::Encrypt(const Key& key, const std::string& plain) {
    CipherContext ctx = NewContext();
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1) {
        throw CryptoError("cannot set up AES-256-ECB encryption");
    }
    // Padding adds at most one block, so this is enough: 20 bytes become 32, within the 36
    // reserved.
    std::string cipher(plain.size() + kBlockSize, '\0');
    int written = 0;
    int last = 0;
    // The final call writes straight after the update's output. For 20 bytes, update writes 16 and
    // final the padded last 16.
    if (EVP_EncryptUpdate(ctx.get(), Bytes(cipher), &written, Bytes(plain), static_cast<int>(plain.size())) !=
            1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(cipher) + written, &last) != 1) {
        throw CryptoError("AES encryption failed");
    }
    cipher.resize(static_cast<size_t>(written + last));
    return cipher;
}

std::optional<std::string> AesEcbCipher::Decrypt(const Key& key, const std::string& cipher) {
    CipherContext ctx = NewContext();
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1) {
        throw CryptoError("cannot set up AES-256-ECB decryption");
    }
    // The update call may need up to one block beyond the input size; the surplus is cut off
    // below. For 32 bytes holding a 20-byte text, update writes 16 and final 4.
    std::string plain(cipher.size() + kBlockSize, '\0');
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), Bytes(plain), &written, Bytes(cipher),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + written, &last) != 1) {
        // Wrong padding and an incomplete last block both end here, reported as a result and not
        // as an exception.
        return std::nullopt;
    }
    plain.resize(static_cast<size_t>(written + last));
    return plain;
}

std::string AesEcbCipher::ToBase64(const std::string& bytes) {
    // The extra character is for the terminating zero that EVP_EncodeBlock writes but does not
    // count in its return value.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> AesEcbCipher::FromBase64(const std::string& text) {
    size_t padding = 0;
    // Base64 ends in at most two "=", and the size test keeps the index from wrapping on short
    // text.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    // Returns whole groups of three, so 8 characters ending in one "=" give 6, and taking off the
    // padding count leaves 5. Invalid characters or a length that is not a multiple of 4 give a
    // negative value.
    int length = EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size()));
    if (length < 0) {
        return std::nullopt;
    }
    // The block decoder counts the padding characters' zero bytes too.
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

}  // namespace zentik

#endif
