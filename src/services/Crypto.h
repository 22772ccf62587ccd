#pragma once

#include <array>
#include <string>
#include <string_view>

#include "services/ZentikUtil.h"

namespace zentik {

/// AES-256-ECB with PKCS#7 padding and Base64 text, so a storage file opens with any standard AES tool.
/// The cipher keeps one context per direction and thread, set up for the key once.
class ZentikUtil::Crypto {
  public:
    /// The text, after `before` (a file's first bytes, so that they need no copy of the text).
    static std::string Encrypt(const std::string& toEncrypt, std::string_view before = {});
    /// Throws CryptoError when the text is not Base64 or does not decrypt with the key.
    static std::string Decrypt(std::string_view toDecrypt);

  private:
    /// The key text is a build setting (GRIDEATER_STORAGE_KEY) so no installation has to ship the default.
    static const std::array<unsigned char, 32> m_Key;

    static std::string FromBase64(std::string_view text);
};

}  // namespace zentik
