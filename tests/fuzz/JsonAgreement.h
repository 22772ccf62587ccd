#pragma once

#include <string>

namespace fuzz {

/// The quick JSON reader against the library's own parser: whatever text the quick one takes, the
/// library must take too, to the same value with the same number kinds and key order; and the JSON
/// cursor's check takes exactly the same texts, since builders trust it. Aborts if not.
class JsonAgreement {
  public:
    static void Check(const std::string& text);
};

}  // namespace fuzz
