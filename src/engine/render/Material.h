#pragma once
// A material: a shader kind plus a small map of named properties ("_Color",
// "_BaseColor", "_EmissionColor", "_MainTex", ...). Renderers share one material by
// pointer; a renderer that changes its own copy asks for an instance (copy-on-write).
#include <map>
#include <memory>
#include <string>
#include <variant>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

enum class MaterialShader {
    Lit,    // directional light, ambient, fog
    Unlit,  // colour as given, fog still applies
};

using MaterialValue = std::variant<float, glm::vec4, TextureHandle>;

class Material {
public:
    Material() = default;
    explicit Material(std::string name, MaterialShader shader = MaterialShader::Lit)
        : name(std::move(name)), shader(shader) {}

    void SetFloat(const std::string& property, float value) { properties[property] = value; }
    void SetColor(const std::string& property, const glm::vec4& value) { properties[property] = value; }
    void SetTexture(const std::string& property, TextureHandle value) { properties[property] = value; }

    bool HasProperty(const std::string& property) const { return properties.count(property) != 0; }
    // Absent or of another type: the fallback.
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    glm::vec4 GetColor(const std::string& property, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    TextureHandle GetTexture(const std::string& property) const;

    // The albedo the shaders use: "_BaseColor" when set, else "_Color", else white.
    glm::vec4 MainColor() const;
    // The texture the shaders sample: "_BaseMap" when set, else "_MainTex"; empty means white.
    TextureHandle MainTexture() const;

    const std::map<std::string, MaterialValue>& Properties() const { return properties; }

    std::string name;
    MaterialShader shader = MaterialShader::Lit;
    bool transparent = false;  // alpha-blended, drawn after opaque geometry without depth writes
    bool doubleSided = false;

private:
    std::map<std::string, MaterialValue> properties;
};

using MaterialPtr = std::shared_ptr<Material>;

MaterialPtr MakeMaterial(std::string name, MaterialShader shader = MaterialShader::Lit,
                         const glm::vec4& colour = glm::vec4(1.0f));

}  // namespace engine
