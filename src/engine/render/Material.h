#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumRange.h"

namespace engine {

class Fields;
class Texture;

/// How a surface looks: main colour and main texture (multiplied), lit or unlit.
/// Loaded from JSON by resource path ("Materials/Ground" → resources/Materials/Ground.json):
/// {"color": [r, g, b, a], "mainTexture": "Textures/X", "shader": 0}, every key optional
/// (shader: 0 lit, 1 unlit, 2 transparent).
/// Changing a loaded material changes it for every renderer that shares it; a MeshRenderer's
/// material() gives the object a copy of its own.
class Material : public Asset {
  public:
    enum class Shader { Lit = 0, Unlit = 1, Transparent = 2 };

    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Shader shader = Shader::Lit;

    void Reflect(Fields& f);

    /// Parses a material file; null with an error naming the file when broken.
    static std::shared_ptr<Material> Parse(const std::string& text, const std::string& file);
};

template <>
struct EnumRange<Material::Shader> {
    static constexpr Material::Shader kFirst = Material::Shader::Lit, kLast = Material::Shader::Transparent;
};

}  // namespace engine
