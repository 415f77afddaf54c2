#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class Texture;

/// How a surface is drawn: a colour ("_Color"), a picture ("_MainTex"), a vertical scroll of the picture
/// on meshes ("_OffsetUV", in picture heights) and named float and colour parameters. Renderers share a material until one asks for its own copy.
class Material {
public:
    static inline const std::string kOffsetUV = "_OffsetUV";

    Material() = default;
    explicit Material(Color c) : color(c) {}

    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    /// Lit by the scene light (meshes); unlit materials draw their colour as it is.
    bool lit = true;
    std::string name;

    void SetColor(const std::string& property, const Color& c);
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float v);
    float GetFloat(const std::string& property, float fallback = 0.f) const;
    bool HasProperty(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);

private:
    struct Param {
        std::string name;
        Vector4 value;
    };
    std::vector<Param> params_;
};

}  // namespace veka
