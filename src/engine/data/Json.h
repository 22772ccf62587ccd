#pragma once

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

/// The 1-based line and column of a byte offset in text.
void LineAndColumn(const std::string& text, size_t offset, size_t& line, size_t& column);

/// Parses text, or returns false and a message with line and column of the fault.
bool ParseJson(const std::string& text, Json& out, std::string& error);

}  // namespace engine
