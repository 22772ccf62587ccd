#pragma once

#include <stdexcept>

namespace zentik {

/// Storage text that is not Base64 or does not decrypt with the installation's key.
class CryptoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zentik
