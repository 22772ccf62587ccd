#ifndef GRIDEATER_CIPHER_MBEDTLS

#include <openssl/evp.h>

#include "services/AesEcbCipher.h"
#include "services/CryptoError.h"

namespace zentik {

namespace {

constexpr int kBlockSize = 16;

/// One context per direction and thread, set up for a key once: a new context and key schedule at
/// every call was a good part of the cipher's cost for a small record.
class KeyedContext {
  public:
    explicit KeyedContext(int encrypt) : encrypt_(encrypt) {}
    ~KeyedContext() { EVP_CIPHER_CTX_free(ctx_); }
    KeyedContext(const KeyedContext&) = delete;
    KeyedContext& operator=(const KeyedContext&) = delete;

    /// Ready for a new message with key; throws CryptoError when the library fails.
    EVP_CIPHER_CTX* For(const AesEcbCipher::Key& key) {
        if (ctx_ == nullptr && (ctx_ = EVP_CIPHER_CTX_new()) == nullptr) {
            throw CryptoError("cannot create a cipher context");
        }
        // With no cipher and no key given, the context starts a new message with the key it holds.
        const bool sameKey = keyed_ && key == key_;
        if (EVP_CipherInit_ex(ctx_, sameKey ? nullptr : EVP_aes_256_ecb(), nullptr,
                              sameKey ? nullptr : key.data(), nullptr, encrypt_) != 1) {
            keyed_ = false;
            throw CryptoError(encrypt_ ? "cannot set up AES-256-ECB encryption"
                                       : "cannot set up AES-256-ECB decryption");
        }
        key_ = key;
        keyed_ = true;
        return ctx_;
    }

  private:
    int encrypt_;
    EVP_CIPHER_CTX* ctx_ = nullptr;
    AesEcbCipher::Key key_{};
    bool keyed_ = false;
};

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

}  // namespace

std::string AesEcbCipher::Encrypt(const Key& key, const std::string& plain) {
    thread_local KeyedContext encryptor(1);
    EVP_CIPHER_CTX* ctx = encryptor.For(key);
    std::string cipher(plain.size() + kBlockSize, '\0');
    int written = 0;
    int last = 0;
    if (EVP_EncryptUpdate(ctx, Bytes(cipher), &written, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx, Bytes(cipher) + written, &last) != 1) {
        throw CryptoError("AES encryption failed");
    }
    cipher.resize(static_cast<size_t>(written + last));
    return cipher;
}

std::optional<std::string> AesEcbCipher::Decrypt(const Key& key, std::string cipher) {
    thread_local KeyedContext decryptor(0);
    EVP_CIPHER_CTX* ctx = decryptor.For(key);
    // In place: the library allows the output to be the input, and the text only shrinks.
    unsigned char* bytes = Bytes(cipher);
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx, bytes, &written, bytes, static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx, bytes + written, &last) != 1) {
        return std::nullopt;
    }
    cipher.resize(static_cast<size_t>(written + last));
    return cipher;
}

}  // namespace zentik

#endif
