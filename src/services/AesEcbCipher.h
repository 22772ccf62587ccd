#pragma once

#include <array>
#include <optional>
#include <string>

namespace zentik {

/// AES-256-ECB with PKCS#7 padding from the build's crypto library (OpenSSL's libcrypto
/// on the desktop, mbedtls in the browser): both give the same bytes.
class AesEcbCipher {
  public:
    using Key = std::array<unsigned char, 32>;

    /// Throws CryptoError when the library fails.
    static std::string Encrypt(const Key& key, const std::string& plain);
    /// Nothing when the blocks do not decrypt to valid padding with this key.
    /// The blocks are decrypted where they lie, so the plain text is the cipher's own buffer.
    static std::optional<std::string> Decrypt(const Key& key, std::string cipher);
};

}  // namespace zentik
