/*
 * Keeps one shared table of layer names and converts between names, layer numbers and bit masks.
 * The table is filled on first use; slots without a name hold an empty string, and lookups scan it
 * from layer 0 up.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace veka {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[Layers::Default] = "Default";
        n[Layers::TransparentFX] = "TransparentFX";
        n[Layers::IgnoreRaycast] = "Ignore Raycast";
        n[Layers::Water] = "Water";
        n[Layers::UI] = "UI";
        n[Layers::MajorTarget] = "MajorTarget";
        n[Layers::Target] = "Target";
        n[Layers::MinorTarget] = "MinorTarget";
        n[Layers::ProjectionPlane] = "ProjectionPlane";
        n[Layers::Helper] = "Helper";
        n[Layers::Projectile] = "Projectile";
        n[Layers::Obstacle] = "Obstacle";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots are empty strings, so without this test an empty name would match layer 3, the
    // first slot left unnamed.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // Water (4) and UI (5) give 16 | 32 = 48. The unsigned 1 keeps the shift to bit 31 well
    // defined.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return int(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 8 || layer >= kLayerCount) return false;
    // A name stays unique across layers, but setting a layer's own name again is accepted, and an
    // empty name clears the slot.
    if (!name.empty() && NameToLayer(name) >= 0 && NameToLayer(name) != layer) return false;
    Names()[layer] = std::move(name);
    return true;
}

}  // namespace veka
