#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// The length of the well-formed UTF-8 sequence text starts with (its first byte 0x80 or more), 0 when
/// there is none: no overlong forms, no surrogates, nothing past U+10FFFF, as the JSON library reads it.
size_t Utf8SequenceLength(std::string_view text);

}  // namespace engine
