#pragma once

#include <string>

namespace engine {

/// The shortest decimal text that reads back as exactly `value`, fixed or scientific, whichever is
/// shorter (fixed on a tie): the same text as std::to_chars(first, last, value), which some standard
/// libraries lack for floating point.
std::string ShortestFloatText(float value);

}  // namespace engine
