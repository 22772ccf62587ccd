#pragma once

#include <cstddef>

namespace zentik {

/// The bulk of Base64 in 32-byte vector steps, on processors that have them (x86-64 with AVX2); the
/// rest of a text, and every text elsewhere, is Base64's own work. Both give the same bytes.
class Base64Wide {
  public:
    /// Whether this processor runs the steps below; when false they consume nothing.
    static bool Available();
    /// Encodes 24 bytes into 32 characters a step while 28 bytes can be read from in; returns the
    /// bytes consumed.
    static size_t Encode(const unsigned char* in, size_t size, char* out);
    /// Decodes 32 characters into 24 bytes a step while 32 characters are left and 32 bytes can be
    /// written to out; returns the characters consumed. Stops before a step holding a character outside
    /// the alphabet.
    static size_t Decode(const unsigned char* in, size_t size, char* out, size_t room);
};

}  // namespace zentik
