/*
 * Stores a material's main colour and texture in dedicated members and its other values in a small
 * list searched by name. Colours and floats share that list, four components per entry, so one
 * name used for both refers to the same slot.
 */
#include "platform/render/Material.h"

namespace veka {

void Material::SetColor(const std::string& property, const Color& c) {
    // Both names are aliases for the main colour and are not put in the list.
    if (property == "_Color" || property == "_TintColor") {
        color = c;
        return;
    }
    for (auto& p : params_)
        if (p.name == property) {
            p.value = {c.r, c.g, c.b, c.a};
            return;
        }
    params_.push_back({property, {c.r, c.g, c.b, c.a}});
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color" || property == "_TintColor") return color;
    for (const auto& p : params_)
        if (p.name == property) return {p.value.x, p.value.y, p.value.z, p.value.w};
    return Color::White();
}

void Material::SetFloat(const std::string& property, float v) {
    for (auto& p : params_)
        if (p.name == property) {
            // Only x changes, so a colour stored under this name keeps its other three components.
            p.value.x = v;
            return;
        }
    params_.push_back({property, {v, 0, 0, 0}});
}

float Material::GetFloat(const std::string& property, float fallback) const {
    for (const auto& p : params_)
        if (p.name == property) return p.value.x;
    return fallback;
}

bool Material::HasProperty(const std::string& property) const {
    if (property == "_Color" || property == "_MainTex") return true;
    for (const auto& p : params_)
        if (p.name == property) return true;
    return false;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    // An empty name also means the main texture; other names are ignored.
    if (property == "_MainTex" || property.empty()) mainTexture = std::move(texture);
}

}  // namespace veka
