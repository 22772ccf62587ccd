#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zentik {

/// Standard Base64 (RFC 4648: '+' and '/', '=' padding, no line breaks), the same on every build.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    /// Encode's text put at the end of text.
    static void Append(std::string_view bytes, std::string& text);
    /// Nothing unless text is whole groups of four from the alphabet, with '=' only as the padding
    /// of the last group.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace zentik
