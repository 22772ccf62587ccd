#pragma once

#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace zentik {

/// The compact text of a JSON value, byte for byte what engine::Json's dump() writes (UTF-8 kept
/// as it is, control characters escaped), copying runs of plain text whole: dump() looks at each
/// byte of a string on its own, and stored records hold kilobytes of text.
class CompactJson {
  public:
    /// Throws engine::Json::type_error for text that is not UTF-8, as dump() does.
    static std::string Dump(const engine::Json& json);
    /// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF.
    static bool IsUtf8(std::string_view text);

  private:
    static void Append(const engine::Json& json, std::string& out);
    static void AppendString(std::string_view text, std::string& out);
};

}  // namespace zentik
