/*
 * Reads typed values out of a material's property map and settles which of two property names
 * supplies the main colour and texture. Lookups neither throw nor insert, so asking for a property
 * leaves the map as it was.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = properties.find(property);
    if (it == properties.end()) return fallback;
    // get_if answers null when the stored value has another type, where std::get would throw.
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

glm::vec4 Material::GetColor(const std::string& property, const glm::vec4& fallback) const {
    auto it = properties.find(property);
    if (it == properties.end()) return fallback;
    const glm::vec4* v = std::get_if<glm::vec4>(&it->second);
    return v ? *v : fallback;
}

TextureHandle Material::GetTexture(const std::string& property) const {
    auto it = properties.find(property);
    if (it == properties.end()) return {};
    const TextureHandle* v = std::get_if<TextureHandle>(&it->second);
    return v ? *v : TextureHandle{};
}

glm::vec4 Material::MainColor() const {
    if (HasProperty("_BaseColor")) return GetColor("_BaseColor");
    return GetColor("_Color");
}

TextureHandle Material::MainTexture() const {
    const TextureHandle base = GetTexture("_BaseMap");
    // Validity decides here, not presence: a "_BaseMap" stored as an empty handle still gives way
    // to "_MainTex".
    return base.IsValid() ? base : GetTexture("_MainTex");
}

MaterialPtr MakeMaterial(std::string name, MaterialShader shader, const glm::vec4& colour) {
    auto material = std::make_shared<Material>(std::move(name), shader);
    // A "_BaseColor" set later takes precedence over this one in MainColor.
    material->SetColor("_Color", colour);
    return material;
}

}  // namespace engine
