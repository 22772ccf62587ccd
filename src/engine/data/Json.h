#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Vectors are written as arrays [x, y, z]; colours as arrays [r, g, b, a] in 0..1.
Json ToJson(Vec2 v);
Json ToJson(Vec3 v);
Json ToJson(Color c);
bool FromJson(const Json& j, Vec2& out);
bool FromJson(const Json& j, Vec3& out);
bool FromJson(const Json& j, Color& out);

/// True for a number that a float holds (a double past the float range would be undefined to convert).
bool IsFloatNumber(const Json& j);

/// The 1-based line and column of a byte offset in text.
void LineAndColumn(const std::string& text, size_t offset, size_t& line, size_t& column);

/// The deepest nesting of arrays and objects that parsing accepts. Deeper text is refused, so that
/// nothing that walks a value recursively (reading, copying, writing) can run out of stack.
constexpr size_t kMaxJsonDepth = 256;

/// Parses text, or returns false and a one-line message with the line and column of the fault: bad
/// syntax, a number out of range, nesting deeper than kMaxJsonDepth. Never throws for bad text.
/// A key given twice in one object keeps its first place and its last value.
bool ParseJson(const std::string& text, Json& out, std::string& error);

/// A short form of a value for messages: its JSON text cut after about maxBytes with "...", made
/// without writing out the whole value.
std::string JsonPreview(const Json& value, size_t maxBytes = 40);

}  // namespace engine
