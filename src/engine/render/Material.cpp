/*
 * Lists a material's fields for reading and builds materials from JSON text, turning malformed
 * JSON and bad field values alike into a logged error and a null result.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/render/Texture.h"

namespace engine {

void Material::Reflect(Fields& f) {
    f("color", color)("mainTexture", mainTexture)("shader", shader);
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& file) {
    Json json;
    std::string error;
    if (!ParseJson(text, json, error)) {
        Log::Error(file + ": " + error);
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    try {
        FieldTraits<Material>::Read(json, *material, FieldReadContext{});
    } catch (const FieldError& e) {
        // Caught here so that a bad field does not reach the caller as an exception; the partly
        // filled material is dropped.
        Log::Error(file + ": " + e.what());
        return nullptr;
    }
    return material;
}

}  // namespace engine
